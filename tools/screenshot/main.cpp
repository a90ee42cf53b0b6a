// screenshot: runs a program until it first waits for the user, plays a script of input into
// it if one is given, and saves a picture of its windows as PNG. The program runs on the
// offscreen platform unless QT_QPA_PLATFORM names another (xcb, with DISPLAY, for a real one).
//
//   screenshot OUT.png [--input SCRIPT] PROGRAM [ARGUMENTS...]   a program built on the Qt front
//   screenshot --demo OUT.png                                    the front's demo windows
//
// SCRIPT: steps separated by ";": key NAME, type "TEXT", click ?USE, wait "CAPTION"
// (runtime/qt/input_script.h), e.g. 'key F6; wait "Report Designer"; click ?RFTBUTTON'.
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/qt/qt_run.h"
#include "tools/screenshot/demo_windows.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: screenshot OUT.png [--input SCRIPT] PROGRAM [ARGUMENTS...]\n"
               "       screenshot --demo OUT.png\n");
  return 2;
}

int shootProgram(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  int first = 2;
  QString script;
  if (std::strcmp(argv[first], "--input") == 0) {
    if (argc < 5) return usage();
    script = QString::fromLocal8Bit(argv[first + 1]);
    first += 2;
  }
  QStringList arguments;
  for (int i = first + 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TARVIN_SCREENSHOT", file);
  environment.insert("TARVIN_SCREENSHOT_INPUT", script);
  if (!environment.contains("QT_QPA_PLATFORM")) environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  QFile::remove(file);
  program.start(QString::fromLocal8Bit(argv[first]), arguments);
  if (!program.waitForStarted() || !program.waitForFinished(120000)) {
    std::fprintf(stderr, "screenshot: %s did not run to its first window\n", argv[first]);
    return 1;
  }
  if (!QFileInfo::exists(file)) {
    std::fprintf(stderr, "screenshot: %s saved no picture\n", argv[first]);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--demo") == 0) {
    qputenv("TARVIN_SCREENSHOT", argv[2]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    char* app_argv[] = {argv[0], nullptr};
    rt::qt::run(1, app_argv, tools::demoWindows);
    return QFileInfo::exists(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
  }
  if (argc < 3 || argv[1][0] == '-') return usage();
  return shootProgram(argc, argv);
}

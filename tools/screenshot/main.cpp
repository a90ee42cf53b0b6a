// screenshot: runs a program on the offscreen platform until it first waits for the user and
// saves a picture of its windows as PNG.
//
//   screenshot OUT.png PROGRAM [ARGUMENTS...]   a program built on the Qt front
//   screenshot --demo OUT.png                    the front's demo windows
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
               "usage: screenshot OUT.png PROGRAM [ARGUMENTS...]\n"
               "       screenshot --demo OUT.png\n");
  return 2;
}

int shoot_program(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  QStringList arguments;
  for (int i = 3; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TARVIN_SCREENSHOT", file);
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  QFile::remove(file);
  program.start(QString::fromLocal8Bit(argv[2]), arguments);
  if (!program.waitForStarted() || !program.waitForFinished(120000)) {
    std::fprintf(stderr, "screenshot: %s did not run to its first window\n", argv[2]);
    return 1;
  }
  if (!QFileInfo::exists(file)) {
    std::fprintf(stderr, "screenshot: %s saved no picture\n", argv[2]);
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
    rt::qt::run(1, app_argv, tools::demo_windows);
    return QFileInfo::exists(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
  }
  if (argc < 3 || argv[1][0] == '-') return usage();
  return shoot_program(argc, argv);
}

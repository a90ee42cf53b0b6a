#include "runtime/qt/qt_run.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <thread>

#include "runtime/qt/dialog_requests.h"
#include "runtime/qt/input_script.h"
#include "runtime/qt/screenshot.h"
#include "runtime/qt/strings.h"
#include "runtime/ui/session.h"

namespace rt::qt {

QtRun::QtRun(std::function<void()> main) : session_(front_) {
  if (qApp) front_.desktop().watchInput();  // else `run` does, once it has made the application
  session_.start(std::move(main));
}

QtRun::~QtRun() = default;

bool QtRun::settle(std::chrono::milliseconds patience) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !session_.waitIdle(left)) return false;
    int sent = desktop().inputs();
    // What the threads told the front is posted; showing it may send input (activation).
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    if (desktop().inputs() == sent) return true;
  }
}

int run(int argc, char** argv, std::function<void()> main) {
  ui::setUpProgramHeap();  // before Qt starts its threads
  // The program starts before the application: it reads its settings and opens its tables while
  // Qt connects to the display, and what it asks of the front waits in the event queue.
  auto program = std::make_unique<QtRun>(std::move(main));
  // Reading the system's font configuration would hold up the first window several milliseconds:
  // a thread reads it while Qt connects to the display. Should a font be wanted before, Qt reads
  // the configuration itself and the thread's reading is let go.
  std::jthread fontConfiguration([] { FcInit(); });
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  program->desktop().watchInput();
  std::optional<std::string> halt_text;
  program->desktop().on_ended = [&halt_text](const std::optional<std::string>& text) {
    halt_text = text;
    QCoreApplication::exit(0);  // not quit(): that asks the windows to close first
  };
  QString shot_file = qEnvironmentVariable("TARVIN_SCREENSHOT");
  if (!shot_file.isEmpty()) {
    QTimer::singleShot(0, &app, [&program, &shot_file] {
      std::optional<QString> error;
      if (!program->settle()) error = "the program did not settle";
      if (!error) error = playInput(*program, qEnvironmentVariable("TARVIN_SCREENSHOT_INPUT"));
      if (error) std::fprintf(stderr, "screenshot input: %s\n", qPrintable(*error));
      if (error || !saveScreenshot(program->desktop(), shot_file)) {
        std::fprintf(stderr, "no screenshot saved to %s\n", qPrintable(shot_file));
      }
      QCoreApplication::exit(0);  // not quit(): that asks the windows to close first
    });
  }
  QApplication::exec();
  program.reset();  // its windows go before the application
  if (!shot_file.isEmpty() || !halt_text || halt_text->empty()) return 0;
  std::fprintf(stderr, "%s\n", halt_text->c_str());
  // Without a screen nobody could close the box.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    haltBox(*halt_text)->exec();
  }
  return 1;
}

}  // namespace rt::qt

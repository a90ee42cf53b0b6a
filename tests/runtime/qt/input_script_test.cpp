// A script of input reaches the program's windows as the user's input would.
#include "runtime/qt/input_script.h"

#include <string>
#include <vector>

#include "runtime/base/fixed_string.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "tests/runtime/qt/qt_fixture.h"

namespace rt::qt {
namespace {

using namespace rt::ui;

// Plays scripts of input against a small form and checks what the program received. form() logs
// both entries each time OK is accepted and opens a second window on another thread, so a script
// can be judged by the log, the count of open windows and the error playInput returns, which is
// nullopt on success.
struct InputScriptTest : QtFixture {
  String<20> name;
  String<20> town;

  // A form whose OK opens a second window; the log holds what the form's variables took.
  void form() {
    // OK is the default button, so a script can accept the form with Enter instead of a click.
    Window w(window("Person", {0, 0, 200, 80})
                 .controls({
                     entry("?Name", "@s20", {40, 4, 60, 10}).use(name),
                     entry("?Town", "@s20", {40, 18, 60, 10}).use(town),
                     button("?OK", "OK", {40, 50, 30, 14}).defaultButton(),
                 }));
    w.open();
    while (w.accept()) {
      if (accepted() != w.number("?OK")) continue;
      log_.push_back(std::string(name.clipped()) + "/" + std::string(town.clipped()));
      ui::start([] {
        Window done(window("Saved", {20, 20, 100, 40}).controls({button("?Close", "Close", {4, 4, 40, 14})}));
        done.open();
        while (done.accept()) {
          if (accepted() == done.number("?Close")) post(Event::CloseWindow);
        }
      });
    }
  }
};

TEST_F(InputScriptTest, KeysTypedTextClicksAndWaitsReachTheWindows) {
  start([&] { form(); });
  // The semicolon inside the quotes is typed text; the others separate steps.
  EXPECT_EQ(playInput(*run_, R"(type "Ann"; click ?Town; type "Oslo; Bergen"; key Enter; wait "Saved"; click ?Close)"),
            std::nullopt);
  EXPECT_EQ(log_, (std::vector<std::string>{"Ann/Oslo; Bergen"}));
  // Person alone remains, so the last click did close Saved.
  EXPECT_EQ(run_->desktop().windows().size(), 1u);
}

TEST_F(InputScriptTest, AStepThatFindsNothingToActOnStopsTheScriptWithItsError) {
  start([&] { form(); });
  // The scripts run one after another on the same form.
  const std::vector<std::pair<QString, QString>> cases{
      {"click ?Nowhere; type \"x\"", "no control ?Nowhere"},
      {"key NoSuchKey", "unknown key: NoSuchKey"},
      {"press ?OK", "unknown step: press ?OK"},
  };
  for (const auto& [script, error] : cases)
    EXPECT_EQ(playInput(*run_, script), std::optional(error)) << script.toStdString();
  EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace rt::qt

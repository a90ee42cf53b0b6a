// The frame's tool bar acts in the active window; status texts show while their control has the
// focus; the program's default icon goes to windows without an icon of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ui/headless.h"
#include "runtime/ui/prop.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/toolbar_buttons.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

std::vector<std::string> journal;  // written under the run-time lock, read once the run is idle

// A form on a thread of its own: it offers the History button with a tip of its own and notes
// what reaches it.
void form() {
  Window w(window("Form", {0, 0, 120, 60})
               .mdi()
               .controls({
                   entry("?Name", "@s10", {4, 4, 60, 10}).msg("The customer's name"),
                   entry("?Town", "@s10", {4, 18, 60, 10}),
               }));
  w.open();
  w.enable(toolbar::History);
  w.setProp(toolbar::History, Prop::Tip, "Last saved value");
  while (w.accept()) {
    if (accepted() != 0) journal.push_back("form accepted " + std::to_string(accepted()));
  }
}

void frame() {
  journal.clear();
  Window w(window("Frame", {0, 0, 300, 200})
               .frame()
               .status({-1, 40})
               .menus({menu("&File", {item("?Form", "&Form")})})
               .toolbar({toolButton("?Tool:Insert", toolbar::Insert, "TBINSERT.ICO", "Insert a new record").disable(),
                         toolButton("?Tool:History", toolbar::History, "TBHIST.ICO", "History").disable(),
                         toolButton("?Tool:Help", toolbar::Help, "TBHELP.ICO", "Help")}));
  setProgramIcon("~kelvo.ico");
  w.open();
  w.setStatus(1, "Main Menu");
  while (w.accept()) {
    if (accepted() == w.number("?Form")) start(form);
    if (accepted() == toolbar::Help) journal.push_back("frame accepted help");
  }
}

struct Shown {
  int number;
  bool enabled;
  std::string tip;
  bool operator==(const Shown&) const = default;
};

std::vector<Shown> shownToolbar(const Headless& ui) {
  std::vector<Shown> shown;
  for (const ControlState& c : ui.toolbar()) shown.push_back({c.number, !c.disabled, c.tip});
  return shown;
}

TEST(FrameToolbarTest, ShowsAndPressesTheActiveWindowsButtons) {
  Headless ui(frame);
  // The frame alone: its own buttons as it describes them.
  EXPECT_EQ(shownToolbar(ui), (std::vector<Shown>{{toolbar::Insert, false, "Insert a new record"},
                                                  {toolbar::History, false, "History"},
                                                  {toolbar::Help, true, "Help"}}));
  ui.pressToolbar(toolbar::Help);
  EXPECT_EQ(journal, std::vector<std::string>{"frame accepted help"});

  ui.press("?Form");
  ASSERT_EQ(ui.active().title(), "Form");
  // The form's copies: as the frame described them, but for what the form changed.
  EXPECT_EQ(shownToolbar(ui), (std::vector<Shown>{{toolbar::Insert, false, "Insert a new record"},
                                                  {toolbar::History, true, "Last saved value"},
                                                  {toolbar::Help, true, "Help"}}));
  ui.active().tabTo("?Town");
  ui.pressToolbar(toolbar::History);
  ui.pressToolbar(toolbar::Help);
  EXPECT_EQ(journal, (std::vector<std::string>{"frame accepted help", "form accepted 2011", "form accepted 2012"}));
  // A tool bar button takes no focus: the history button recalls the field the user is in.
  EXPECT_EQ(ui.active().state().props.focus, ui.active().control("?Town").number);
  EXPECT_THROW(ui.pressToolbar(toolbar::Insert), ScriptError);
  EXPECT_THROW(ui.pressToolbar(toolbar::Delete), ScriptError);

  // Closing the form gives the tool bar back to the frame.
  ui.active().close();
  EXPECT_EQ(ui.active().title(), "Frame");
  EXPECT_TRUE(ui.toolbar()[1].disabled);
}

TEST(FrameToolbarTest, StatusTextShowsWhileItsControlHasTheFocus) {
  Headless ui(frame);
  EXPECT_EQ(ui.statusText(), "Main Menu");
  ui.press("?Form");
  ui.active().tabTo("?Name");
  EXPECT_EQ(ui.statusText(), "The customer's name");
  ui.active().tabTo("?Town");
  EXPECT_EQ(ui.statusText(), "Main Menu");
}

TEST(FrameToolbarTest, WindowsWithoutAnIconShowTheProgramsIcon) {
  Headless ui(frame);
  EXPECT_EQ(ui.window("Frame").state().props.icon, "~kelvo.ico");
  ui.press("?Form");
  EXPECT_EQ(ui.window("Form").state().props.icon, "~kelvo.ico");
}

}  // namespace
}  // namespace rt::ui

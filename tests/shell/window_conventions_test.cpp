// The conventions every window procedure follows: the thread registry, the window position in the
// INI file and the rescaling to the base font size.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/sys/ini_file.h"
#include "runtime/ui/thread.h"
#include "shell/font_scaling.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_replacements.h"

namespace shell {
namespace {

using namespace rt::ui;

// The first two windows get 1 and 2. Unregistering 1 frees that number, so UpdateRFT takes it and
// not 3. The window on the started thread begins at 1 again, because numbers are counted per
// thread.
TEST(WindowRegistry, InstancesAreTheLowestFreeNumbersOfTheirThread) {
  // Empties the thread registry, without which windows registered by an earlier test would take
  // the low numbers.
  shelltest::resetProgramState();
  std::vector<int> instances;
  Headless ui(shelltest::onPress([&] {
    instances.push_back(RegisterWindow("BrowseRFT"));
    instances.push_back(RegisterWindow("BrowseRFT"));
    UnregisterWindow(1);
    instances.push_back(RegisterWindow("UpdateRFT"));
    UnregisterWindow(7);  // never registered: nothing happens
    start([&] { instances.push_back(RegisterWindow("BrowseRFS")); });
  }));
  ui.press("?Go");
  EXPECT_EQ(instances, (std::vector<int>{1, 2, 1, 1}));
  // Four windows were registered and one removed, which leaves three records; the ASSERT guards
  // the reads by position below.
  ASSERT_EQ(G_THREAD.records(), 3u);
  EXPECT_EQ(G_THREAD.get(1)->PROCEDURENAME, "UpdateRFT");
  EXPECT_EQ(G_THREAD.get(2)->WINDOWINSTANCE, 2);
  EXPECT_EQ(G_THREAD.get(3)->THREADNUMBER, 2);
}

struct WindowPositionTest : ::testing::Test {
  shelltest::Installation installation;

  // A window procedure "Pos" that restores its position on opening and saves it on closing.
  static void positioned(bool resizable) {
    // The designed place, {10, 20, 200, 100}, differs from every place the tests save, so a window
    // that was not restored is easily told from one that was.
    WindowDesc desc = window("Pos", {10, 20, 200, 100}).mdi();
    if (resizable) desc.resizable();
    Window w(desc);
    w.open();
    // Called after open(), as it moves the window that is already on screen. Saving likewise
    // happens in the loop, while the window still exists to be measured.
    RestoreWindowPosition("TarvinUtil.INI", "Pos");
    while (w.accept()) {
      if (event() == Event::CloseWindow) SaveWindowPosition("TarvinUtil.INI", "Pos");
    }
  }
  // The default "(none)" shows that a key is not in the file, which an empty text would not.
  std::string key(std::string_view name) { return rt::getIni("Pos", name, "(none)", "TarvinUtil.INI"); }
};

TEST_F(WindowPositionTest, APositionSavedOnClosingIsRestoredOnOpening) {
  {
    // The inner block ends the first program before the second one starts, so the position can
    // only have travelled through the INI file.
    Headless ui([] { positioned(true); });
    ui.active().resize({30, 40, 250, 120});
    ui.active().close();
  }
  EXPECT_EQ(key("Maximize"), "No");
  EXPECT_EQ(key("Minimize"), "No");
  EXPECT_EQ(key("XPos") + " " + key("YPos") + " " + key("Width") + " " + key("Height"), "30 40 250 120");
  Headless ui([] { positioned(true); });
  EXPECT_EQ(ui.active().state().props.at, (Rect{30, 40, 250, 120}));
}

TEST_F(WindowPositionTest, AMaximisedWindowKeepsNoPositionAndOpensMaximised) {
  // An old position is planted so that the test can see saving a maximised window remove it, not
  // merely leave it unwritten.
  installation.build().ini("TarvinUtil.INI", "Pos", "XPos", "77");
  {
    Headless ui([] { positioned(true); });
    ui.active().resize({0, 0, 640, 480}, true);
    ui.active().close();
  }
  EXPECT_EQ(key("Maximize"), "Yes");
  EXPECT_EQ(key("XPos"), "(none)");
  EXPECT_EQ(key("Width"), "(none)");
  Headless ui([] { positioned(true); });
  EXPECT_TRUE(ui.active().state().props.maximised);
  // With no position in the file, the rectangle is still the designed one although the window
  // opens maximised.
  EXPECT_EQ(ui.active().state().props.at, (Rect{10, 20, 200, 100}));
}

// Saving replaces the file once: the other keys and sections stay, the keys saved follow the
// section's keys in the order written, and the keys of no value are removed.
TEST_F(WindowPositionTest, SavingReplacesTheFileOnceKeepingWhatElseItHolds) {
  // In the second case `xpos` and `WIDTH` are found in spite of their spelling and removed,
  // because a maximised window has no position to keep. XPos under [Other] stays, and the two keys
  // written go after Keep.
  struct Case {
    const char* name;
    std::optional<std::string> before;  // nothing: no file
    bool maximised;
    std::string after;
  } cases[] = {
      {"no file", std::nullopt, false, "[Pos]\nMaximize=No\nMinimize=No\nXPos=30\nYPos=40\nWidth=250\nHeight=120\n"},
      {"a file with other sections and keys", "[Other]\nXPos=1\n[pos]\nxpos=5\nKeep=1\nWIDTH=9\n\n[Tail]\nY=2\n", true,
       "[Other]\nXPos=1\n[pos]\nKeep=1\nMaximize=Yes\nMinimize=No\n\n[Tail]\nY=2\n"},
  };
  std::filesystem::path file = installation.folder() / "TarvinUtil.INI";
  fixture::FileReplacements replacements(installation.folder());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::startFile(file, c.before);
    // The whole life of the window is counted, so restoring on opening must not replace the file
    // either.
    int replaced = replacements.during("TarvinUtil.INI", [&c] {
      Headless ui([] { positioned(true); });
      ui.active().resize({30, 40, 250, 120}, c.maximised);
      ui.active().close();
    });
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(fixture::fileBytes(file), c.after);
  }
}

// First "yes" in small letters is not accepted, so XPos=50 is ignored and the designed place
// stays. With "No" the window moves to 50, keeps its designed 20 for want of a YPos, and ignores
// Width=300 because it cannot be resized.
TEST_F(WindowPositionTest, OnlyYesOrNoRestoresAndAFixedSizeWindowKeepsItsSize) {
  installation.build()
      .ini("TarvinUtil.INI", "Pos", "Maximize", "yes")
      .ini("TarvinUtil.INI", "Pos", "XPos", "50")
      .ini("TarvinUtil.INI", "Pos", "Width", "300");
  {
    // This program ends without close(), so nothing is saved and XPos=50 is still in the file for
    // the second opening.
    Headless ui([] { positioned(false); });
    EXPECT_EQ(ui.active().state().props.at, (Rect{10, 20, 200, 100}));
  }
  installation.build().ini("TarvinUtil.INI", "Pos", "Maximize", "No").ini("TarvinUtil.INI", "Pos", "Minimize", "Yes");
  Headless ui([] { positioned(false); });
  EXPECT_EQ(ui.active().state().props.at, (Rect{50, 20, 200, 100}));
  EXPECT_FALSE(ui.active().state().props.minimised);
  ui.active().close();
  // Saving a window of fixed size removes the width planted above, while its position is written
  // back.
  EXPECT_EQ(key("Width"), "(none)");
  EXPECT_EQ(key("XPos"), "50");
}

struct FontScalingTest : ::testing::Test {
  FontScalingTest() { shelltest::resetProgramState(); }

  // Opens a window designed at 8 points, scales it, and answers it as the user then sees it.
  static WindowState scaled(std::string_view base) {
    // Has to be set before the window scales itself, which is where the base size is read.
    KEL.BaseFontSize = base;
    Headless ui([] {
      // One control for each way a font can be given: none of its own, the window's size, and a
      // larger one. The list adds column widths and a line height.
      Window w(window("Scaled", {20, 10, 200, 100})
                   .font("MS Sans Serif", 8)
                   .menus({
                       menu("&File", {item("?Open", "&Open"), item("?Big", "&Big")}),
                   })
                   .controls({
                       button("?Plain", "Plain", {10, 20, 100, 12}),
                       entry("?AtWindowSize", "@s5", {0, 0, 10, 10}).font("MS Sans Serif", 8),
                       prompt("?Larger", "Larger", {0, 0, 10, 10}).font("Arial", 10),
                       list("?List", {0, 0, 100, 50}, "50L(2)~Name~@s20@30R~Id~@n5@"),
                   }));
      w.open();
      w.setProp(w.number("?Big"), Prop::FontSize, 10);
      ScaleWindowFont();
      // Keeps the window open after scaling, so that its state can be read from outside.
      while (w.accept()) {
      }
    });
    return ui.active().state();
  }
  // Answers a reference into `state`, so the caller has to keep that state in a variable. An
  // unknown name throws, which fails the test instead of comparing a wrong control.
  static const ControlState& control(const WindowState& state, std::string_view use) {
    for (const ControlState& c : state.controls) {
      if (c.use == use) return c;
    }
    throw std::out_of_range(std::string(use));
  }
};

// Sizes and control places are multiplied by 9/8 and rounded, halves upward: width 200 gives 225,
// height 100 gives 112.5 and so 113, and a column of 30 gives 33.75 and so 34. The window's own
// position, 20 and 10, is not scaled.
TEST_F(FontScalingTest, TheWorkedExampleOfBaseNineOnAnEightPointWindow) {
  WindowState state = scaled("9");
  EXPECT_EQ(state.props.at, (Rect{20, 10, 225, 113}));
  // The window's own font stays at 8; the new size is set on the controls, even on ?Plain, which
  // had none.
  EXPECT_EQ(state.props.font.size, 8);
  EXPECT_EQ(control(state, "?Plain").at, (Rect{11, 23, 113, 14}));
  EXPECT_EQ(control(state, "?Plain").font.size, 9);
  EXPECT_EQ(control(state, "?AtWindowSize").font.size, 9);
  EXPECT_EQ(control(state, "?Larger").font.size, 11);
  const ControlState& list = control(state, "?List");
  EXPECT_EQ(list.columns.at(0).width, 56);
  EXPECT_EQ(list.columns.at(1).width, 34);
  EXPECT_EQ(list.line_height, 9);
}

// The sizes are read inside the program straight after scaling, so no event loop is needed. ?Open
// has no size of its own and stays at 0, while ?Big has the 10 set before scaling.
TEST_F(FontScalingTest, AMenuItemLargerThanTheWindowGrowsWithTheBase) {
  int big = 0, plain = 0;
  KEL.BaseFontSize = "9";
  Headless ui([&] {
    Window w(window("Scaled", {0, 0, 200, 100})
                 .font("MS Sans Serif", 8)
                 .menus({
                     menu("&File", {item("?Open", "&Open"), item("?Big", "&Big")}),
                 }));
    w.open();
    w.setProp(w.number("?Big"), Prop::FontSize, 10);
    ScaleWindowFont();
    big = w.propNumber(w.number("?Big"), Prop::FontSize);
    plain = w.propNumber(w.number("?Open"), Prop::FontSize);
  });
  EXPECT_EQ(big, 11);  // 10 x 9 / 8, not 8 x 9 / 10
  EXPECT_EQ(plain, 0);
}

// "3" and "80" lie outside the range, "" and "x9" are no usable numbers, and "8" equals the
// window's size, so nothing changes. The upper limit itself still counts: 72/8 is 9, which turns
// 200 by 100 into 1800 by 900.
TEST_F(FontScalingTest, BaseSizesOutsideFourToSeventyTwoLeaveTheWindowAlone) {
  for (std::string_view base : {"3", "80", "", "x9", "8"}) {
    WindowState state = scaled(base);
    EXPECT_EQ(state.props.at, (Rect{20, 10, 200, 100})) << base;
    EXPECT_EQ(control(state, "?Plain").at, (Rect{10, 20, 100, 12})) << base;
  }
  EXPECT_EQ(scaled("72").props.at, (Rect{20, 10, 1800, 900}));
}

}  // namespace
}  // namespace shell

// The report editor's frame, started as a user starts raptiqn: its titles, menus, the page window
// it starts after the sign-on, and an "&Open Company" that changes no company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/editor/editor_main.h"
#include "shell/program_startup.h"
#include "tests/reports/editor/editor_test_support.h"

namespace {

using namespace rt::ui;
using namespace editortest;

// Goes through the shell's startup, so a test passes the sign-on and gets the frame; the page
// tests run `editor::RDFtuGDI` directly and have neither.
void startRaptiqn() { shell::ProgramStartup("RAPTIQN", editor::Main); }

// The folder named here has to agree with the `DATA\\C1` folder the fixture fills with report
// tables.
const LocationRecord kCompanies[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1")};
// Its file type 1 is the "ORD" type in `kOrderTypes`, so in the picker's list "Orders" is row 1
// and, once that is expanded, "Order" is row 2.
const KErdfRecord kFrameFormats[] = {letter(5, 1, "Order")};

// gtest builds a new fixture for each test, and the installation outlives the `Headless` run,
// which is a local of the test body.
struct EditorFrame : ::testing::Test {
  shelltest::Installation installation;

  EditorFrame() {
    fixture::frameInstallation(installation.build(), kCompanies);
    installation.build()
        .folder("DATA\\C1")
        .table(KErftDecl, "DATA\\C1\\KERFT.BTV", std::span<const KErftRecord>(kOrderTypes))
        .table<KErfsRecord>(KErfsDecl, "DATA\\C1\\KERFS.BTV")
        .table<KErflRecord>(KErflDecl, "DATA\\C1\\KERFL.BTV")
        .table(KErdfDecl, "DATA\\C1\\KERDF.BTV", std::span<const KErdfRecord>(kFrameFormats))
        .table<KErcfRecord>(KErcfDecl, "DATA\\C1\\KERCF.BTV");
  }

  // Relies on the frame being the first window listed, ahead of the page window that starts after
  // the sign-on.
  static HeadlessWindow frame(Headless& ui) { return HeadlessWindow(ui, ui.windows().at(0).id); }
  static void signOn(Headless& ui) { ui.window("Sign On").press("?OK"); }
  // Collects the items directly under each menu; the menus' own headings and anything nested
  // deeper are left out.
  static std::vector<std::string> menuTexts(const HeadlessWindow& w) {
    std::vector<std::string> texts;
    for (const MenuItem& menu : w.state().props.menus) {
      for (const MenuItem& item : menu.items) texts.push_back(item.text);
    }
    return texts;
  }
};

TEST_F(EditorFrame, SignedOnItStartsThePageWindowWhosePickerComesUpAtOnce) {
  Headless ui(startRaptiqn);
  HeadlessWindow main = frame(ui);
  EXPECT_EQ(main.title(), "KELVO Tarvin for Pervasive.SQL");
  std::vector<std::string> menus = menuTexts(main);
  EXPECT_EQ(std::count(menus.begin(), menus.end(), "&Dummy"), 0);
  EXPECT_EQ(std::count(menus.begin(), menus.end(), "&Open Company"), 1);
  signOn(ui);
  HeadlessWindow picker = ui.window("Select a Report");
  EXPECT_NE(picker.thread(), main.thread());
  // The same value the `Reports` helper sets by hand for tests that run the page window without a
  // frame.
  EXPECT_EQ(MEM.TCEVENT, 1279);
  main.tick();
  EXPECT_EQ(main.title(), "KELVO RAPTIQN for Pervasive.SQL - Demo Company");
  // Kept because "?Select" closes the picker, and the thread is then the way to reach the page
  // window.
  int pageThread = picker.thread();
  picker.expand("?List", 1);
  picker.choose("?List", 2);
  picker.press("?Select");
  // `drawn` gives a default state, of type Prompt, when no control shows the text, so the type
  // String also proves the control exists.
  EXPECT_EQ(drawn(ui.topWindow(pageThread), "> Order <").type, ControlType::String);
  EXPECT_TRUE(ui.window("Available Fields").state().props.hidden);  // type 1 has no fields
}

TEST_F(EditorFrame, FileExitAsksSaveOnExitWhileTheFrameStandsAndThenEnds) {
  // The body fills the printable area of the letter page: 8500 - 2 * 1000 = 6500 across and 11000
  // - 2 * 1000 = 9000 down.
  const KErcfRecord body[] = {control(1, 1, 5, "B", 0, 0, 6500, 9000)};
  installation.build().table(KErcfDecl, "DATA\\C1\\KERCF.BTV", std::span<const KErcfRecord>(body));
  Headless ui(startRaptiqn);
  HeadlessWindow main = frame(ui);
  signOn(ui);
  HeadlessWindow picker = ui.window("Select a Report");
  int pageThread = picker.thread();
  picker.expand("?List", 1);
  picker.choose("?List", 2);
  picker.press("?Select");
  HeadlessWindow page = ui.topWindow(pageThread);
  // Has to come before "?Exit": the question then stays unanswered, and both windows can be
  // checked while it is up.
  ui.holdMessage();
  main.press("?Exit");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "SAVE ON EXIT");
  EXPECT_EQ(ui.messages()[0].text, "Do you want to save report changes before exiting?");
  EXPECT_EQ(ui.messages()[0].thread, page.thread());
  EXPECT_TRUE(main.isOpen());
  EXPECT_TRUE(page.isOpen());
  ui.answerHeld(Button::No);
  EXPECT_TRUE(ui.ended());
}

TEST_F(EditorFrame, AQuaskProductShapesBothTitles) {
  struct Case {
    const char* product;
    const char* atOpen;
  };
  // Only a product that begins with "QUASK" changes the title at open; "Pro QUASK" still opens as
  // "KELVO". After the sign-on and a tick, both give the "QUASK" title.
  for (const Case& c :
       {Case{"QUASK Pro", "QUASK Tarvin for Pervasive.SQL"}, Case{"Pro QUASK", "KELVO Tarvin for Pervasive.SQL"}}) {
    MEM.COMPILEFLAG = c.product;
    Headless ui(startRaptiqn);
    EXPECT_EQ(frame(ui).title(), c.atOpen);
    signOn(ui);
    frame(ui).tick();
    EXPECT_EQ(frame(ui).title(), "QUASK Tarvin - Demo Company");
  }
}

TEST_F(EditorFrame, OpenCompanyOnlyRefreshesAndSignsNoOneOnAgain) {
  Headless ui(startRaptiqn);
  signOn(ui);
  // Emptied so that the later check shows "?OpenCompany" filled it again, with no sign-on in
  // between.
  MEM.USERNAME = "";
  frame(ui).press("?OpenCompany");
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(MEM.CO_CODE, "C1");
  EXPECT_FALSE(MEM.USERNAME.clipped().empty());
  EXPECT_TRUE(ui.window("Select a Report").isOpen());
}

// Until the user places it, the field list stands beside the page window, whatever font size the
// settings give both.
TEST_F(EditorFrame, TheFieldListStandsBesideThePageWindow) {
  for (const char* size : {"", "12"}) {
    SCOPED_TRACE(size);
    // No place kept from an earlier run.
    installation.build()
        .ini("TarvinUtil.INI", "SETUP", "KEL:BaseFontSize", size)
        .ini("TarvinUtil.INI", "AvailableFields", "Maximize", "");
    Headless ui(startRaptiqn);
    signOn(ui);
    Rect page;
    for (const WindowState& w : ui.windows()) {
      // The page window is the one without a caption on the picker's thread; the picker and the
      // field list both have captions.
      if (w.thread == ui.window("Select a Report").thread() && w.props.caption.empty()) page = w.props.at;
    }
    Rect fields = ui.window("Available Fields").state().props.at;
    EXPECT_GT(fields.x, page.x + page.width);
    // With the check above, the gap right of the page window is 1 to 11 units.
    EXPECT_LT(fields.x, page.x + page.width + 12);
    EXPECT_EQ(fields.y, page.y);
  }
}

TEST_F(EditorFrame, ARefusedSignOnClosesTheFrameBeforeThePageWindowStarts) {
  installation.build().ini("TarvinSystem.INI", "SignOn", "Refuse", "1");
  // The program starts only when "?Go" is pressed in a window of the test's own, which is still
  // there to count after the frame has closed.
  Headless ui(shelltest::onPress(startRaptiqn));
  // Queued ahead of the press, since the refusal's message comes up while the press is being
  // handled.
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  EXPECT_EQ(ui.windows().size(), 1u);  // only the test's own window is left
  // A completed sign-on leaves 1279 here, so 0 shows that the start of the page window was not
  // reached.
  EXPECT_EQ(MEM.TCEVENT, 0);
}

// The field list opens hidden beside the picker: the status and the user's keys stay with the
// window in front, whichever of the two threads opened its window first.
TEST_F(EditorFrame, TheStatusNamesTheWindowInFrontNeverTheHiddenFieldList) {
  Headless ui(startRaptiqn);
  HeadlessWindow main = frame(ui);
  signOn(ui);
  HeadlessWindow picker = ui.window("Select a Report");
  main.tick();
  EXPECT_EQ(main.status(2), " SelectUserReport");
  EXPECT_EQ(ui.active().title(), "Select a Report");
  int pageThread = picker.thread();
  picker.expand("?List", 1);
  picker.choose("?List", 2);
  picker.press("?Select");
  // The status is read after a tick each time the front window changes.
  main.tick();
  EXPECT_EQ(main.status(2), " RDFtuGDI");
  ui.topWindow(pageThread).press("?Open");
  main.tick();
  EXPECT_EQ(main.status(2), " SelectUserReport");
}

}  // namespace

// The ledger tools' frame as a user meets it: the company, the login, the frame with its menus and
// clock, the company change and what the settings files hold afterwards.
#include "ledger/ledger_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/ask_for_password.h"
#include "runtime/base/fixed_string.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/ini_document.h"
#include "runtime/ui/toolbar_buttons.h"
#include "shell/folder_name.h"
#include "tests/ledger/ledger_test_support.h"

namespace ledger {
namespace {

using namespace rt::ui;
using ledgertest::frame;

// The order matters: a test that presses Continue without choosing a row expects to end up in C1,
// and one test passes only the first record. Both paths lie on O:, so each test must map that
// drive before the program starts.
const LocationRecord kCompanies[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1"),
                                     fixture::company("C2", "Second Company", "O:\\DATA\\C2")};

// Compared as a whole vector with the keys read back from a settings file, so the order counts as
// well as the names. A key added to the frame's settings has to be added here at the place where
// it is written.
const std::vector<std::string> kAllKeys = {
    "KEL:WorkingDirBTV", "KEL:ProgramDirBTV",    "KEL:SQLdbConnectPathBTV", "KEL:WorkingDir",
    "KEL:ProgramDir",    "KEL:SQLdbConnectPath", "KEL:DefaultCompanyCode",  "KEL:LastOpenedCompanyCode",
    "KEL:OpenType",      "KEL:Diagnostics",      "KEL:ErrorFile",           "KEL:BaseFontSize",
    "KEL:BKU_ID"};

// Each test gets a fresh scratch installation. Where several runs are needed, a test builds local
// installations in inner scopes instead, so that one run's settings files cannot influence the
// next.
struct LedgerFrameTest : ::testing::Test {
  shelltest::Installation installation;

  // Reads the file again on every call, so the result is what is on disk at that moment. The path
  // starts from the installation folder and not from the current directory, which moves to the
  // company's folder once one is chosen.
  rt::IniDocument ini(std::string_view file) {
    return rt::IniDocument(fixture::fileBytes(installation.folder() / std::string(file)));
  }
  static std::vector<std::string> captions(const Headless& ui) {
    std::vector<std::string> shown;
    for (const ShownMessage& m : ui.messages()) shown.push_back(m.caption.empty() ? m.text : m.caption);
    return shown;
  }
};

// Follows one whole session in order: selection, login, frame, a clock tick, F6 and the close. The
// list of open windows and the list of messages are checked at the end to show that nothing else
// appeared on the way.
TEST_F(LedgerFrameTest, TheEditorShowsItsFrameWithDateAndTimeOnceACompanyIsChosenAndTheUserLoggedIn) {
  ledgertest::ledgerInstallation(installation.build(), kCompanies);
  Headless ui(ledgertest::fenwik());
  EXPECT_EQ(ui.active().title(), "Select Company");
  ledgertest::chooseAndLogIn(ui);
  HeadlessWindow main = frame(ui);
  EXPECT_EQ(ui.active().id(), main.id());
  EXPECT_EQ(main.title(), "KELVO for Windows");
  EXPECT_EQ(main.state().props.icon, "KELVO.ICO");
  // The company's path O:\DATA\C1 resolves through the drive mapping to DATA/C1 below the
  // installation folder, and choosing the company makes that the current directory.
  EXPECT_EQ(rt::currentDirectory(), (installation.folder() / "DATA/C1").string());
  WindowProps props = main.state().props;
  EXPECT_EQ(props.timer, 100);
  // An assertion rather than an expectation, because the next lines index into the menus and would
  // read past the end if there were fewer.
  ASSERT_EQ(props.menus.size(), 3u);
  std::vector<std::string> edit;
  for (const MenuItem& item : props.menus[1].items) edit.push_back(item.separator ? "-" : item.text);
  EXPECT_EQ(edit, (std::vector<std::string>{"&Dummy", "-", "Cu&t", "&Copy", "&Paste"}));
  EXPECT_EQ(props.menus[1].items[0].key, Key::F(6));
  // The tick is delivered by hand, so the test needs no waiting. The date and time differ on every
  // run, so only their shape is checked: a comma with a blank in one, a colon in the other.
  main.tick();
  EXPECT_EQ(main.status(2), "Main Menu");
  EXPECT_NE(main.status(3).find(", "), std::string::npos);
  EXPECT_NE(main.status(4).find(':'), std::string::npos);
  main.key(Key::F(6));  // the launcher is not built yet: nothing opens
  EXPECT_EQ(ui.windows().size(), 1u);
  main.close();
  EXPECT_TRUE(ui.ended());
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(LedgerFrameTest, TheDiagnosticsSwitchStopsWithTheCompanyListsName) {
  ledgertest::ledgerInstallation(installation.build(), kCompanies);
  installation.build().ini("TarvinUtil.INI", "SETUP", "KEL:Diagnostics", "1");
  // The Headless constructor already runs the program up to its first wait. Starting it from a
  // button instead leaves room to queue the answer to a message that comes up before the selection
  // window does.
  Headless ui(shelltest::onPress(ledgertest::fenwik()));
  ui.answerMessage(Button::Ok);  // goes on
  ui.press("?Go");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "KLGFN:Loc:FileName=O:\\KELVO\\_System\\LOCATION.BTV\nKEL:WD=O:\\KELVO\\_System\\");
  EXPECT_EQ(ui.active().title(), "Select Company");
  ui.press("?Exit");
  EXPECT_EQ(ui.active().title(), "Test");  // the program's frame has ended
}

// Calls the login check directly, without windows or an installation. The cases pin down three
// rules: trailing blanks in the user ID and password do not count, upper and lower case do, and an
// empty user ID is refused. JQ passes with any password, while ZQ passes for the checker alone.
TEST(Login, AcceptsTheSupportLoginAndTheToolsShortUserIdsExactly) {
  const LedgerTool editor = ledgerEditor({}), checker = ledgerChecker({});
  struct Case {
    std::string user, password;
    bool editorAccepts, checkerAccepts;
  } cases[] = {
      {"JQ", "", true, true},
      {"JQ  ", "anything", true, true},
      {"jq", "", false, false},
      {"BRELKO", "VANTRIS", true, true},
      {"BRELKO ", "VANTRIS  ", true, true},
      {"brelko", "VANTRIS", false, false},
      {"BRELKO", "vantris", false, false},
      {"BRELKO", "", false, false},
      {"ZQ", "", false, true},
      {"zq", "", false, false},
      {"", "", false, false},
  };
  for (const Case& c : cases) {
    // Names the failing pair in the test's output, since all cases share the same two
    // expectations.
    SCOPED_TRACE(c.user + "/" + c.password);
    EXPECT_EQ(loginAccepted(editor, c.user, c.password), c.editorAccepts);
    EXPECT_EQ(loginAccepted(checker, c.user, c.password), c.checkerAccepts);
  }
}

TEST_F(LedgerFrameTest, ThreeRefusedLoginsEndTheProgramCancelEndsItWithoutTheMaximumMessage) {
  ledgertest::ledgerInstallation(installation.build(), kCompanies);
  {
    Headless ui(ledgertest::fenwik());
    // One answer for each refused attempt, queued beforehand because each message comes up while
    // the press of OK is still being handled.
    for (int i = 0; i < 3; ++i) ui.answerMessage(Button::Ok);
    ui.window("Select Company").press("?Continue");
    HeadlessWindow login = ui.window("Login");
    EXPECT_EQ(login.state().props.icon, "~kelvo.ico");  // the program's icon, set by the selection
    for (int attempt = 0; attempt < 3; ++attempt) {
      // The lower case user ID is what makes the login fail; the password is the right one.
      login.type("?UserID", "brelko");
      login.type("?Password", "VANTRIS");
      login.press("?OK");
      // After the first two refusals the window stays open with the focus back on the user ID. The
      // third ends the program, so there is no login window left to look at.
      if (attempt < 2) {
        EXPECT_EQ(login.state().props.focus, login.control("?UserID").number);
      }
    }
    EXPECT_TRUE(ui.ended());
    std::vector<std::string> texts;
    for (const ShownMessage& m : ui.messages()) texts.push_back(m.text);
    // The third refusal shows the closing message in place of the usual one, not after it: three
    // attempts give three messages.
    EXPECT_EQ(texts, (std::vector<std::string>{"Invalid User ID or Password.", "Invalid User ID or Password.",
                                               "Maximum login attempts exceeded.||Program terminated."}));
  }
  {
    Headless ui(ledgertest::fenwik());
    ui.answerMessage(Button::Ok);
    ui.window("Select Company").press("?Continue");
    HeadlessWindow login = ui.window("Login");
    login.type("?UserID", "X");
    login.press("?OK");
    login.type("?UserID", "JQ");
    login.press("?Cancel");  // typed, then Cancel: the login is not tried
    EXPECT_TRUE(ui.ended());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Invalid User ID or Password.");
  }
}

// The password shows masked; the user ID stays in clear.
TEST_F(LedgerFrameTest, TheLoginMasksThePassword) {
  ledgertest::ledgerInstallation(installation.build(), kCompanies);
  Headless ui(ledgertest::fenwik());
  ui.window("Select Company").press("?Continue");
  HeadlessWindow login = ui.window("Login");
  EXPECT_TRUE(login.control("?Password").password);
  EXPECT_FALSE(login.control("?UserID").password);
  login.type("?UserID", "BRELKO");
  login.type("?Password", "VANTRIS");
  EXPECT_EQ(login.value("?UserID"), "BRELKO");
  // The value read back is what the screen shows, one asterisk for each of the seven characters
  // typed.
  EXPECT_EQ(login.value("?Password"), "*******");
  login.press("?OK");  // the password typed is the one checked
  EXPECT_FALSE(login.isOpen());
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(LedgerFrameTest, WorkingDirectoryAndTheSettingsWrittenBack) {
  // Without any suite INI but with the company list under the current directory: the directories
  // become the current directory's and every key goes to "Tarvin.INI" at once.
  {
    shelltest::Installation here;
    // Maps O: to the installation folder itself, so the company list can be reached both through
    // the drive and below the current directory. The expected directories show that the current
    // directory's spelling is the one taken.
    here.build()
        .drive('O', ".")
        .folder("KELVO\\_System")
        .table(LocationDecl, "KELVO\\_System\\LOCATION.BTV", std::span<const LocationRecord>(kCompanies));
    std::string dir = rt::currentDirectory();
    Headless ui(ledgertest::fenwik());
    EXPECT_EQ(KEL.WorkingDir.str(), dir + "\\KELVO\\_System\\");
    EXPECT_EQ(KEL.ProgramDir.str(), dir + "\\");
    EXPECT_EQ(KL_INIFileName, "Tarvin.INI");
    // Read while the selection is still open, which shows that the keys were written at the start
    // and not when the program closed.
    EXPECT_EQ(rt::IniDocument(fixture::fileBytes(here.folder() / "Tarvin.INI")).keys("SETUP"), kAllKeys);
    ui.press("?Exit");
    EXPECT_TRUE(ui.ended());
  }
  // No candidate path holds the company list: nothing is written, and the list cannot be opened.
  {
    shelltest::Installation nowhere;
    // O: leads to a folder without a company list, and the current directory has none either, so
    // each place looked in fails.
    nowhere.build().drive('O', "drive-o");
    Headless ui(shelltest::onPress(ledgertest::fenwik()));
    ui.answerMessage(Button::Ok);
    ui.press("?Go");
    EXPECT_TRUE(ui.ended());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "File Creation Error");
    EXPECT_FALSE(rt::fileExists("Tarvin.INI"));
    EXPECT_FALSE(rt::fileExists("TarvinUtil.INI"));
  }
  // A cancelled selection or a refused login writes the settings once, when the frame closes.
  for (bool cancelSelection : {true, false}) {
    SCOPED_TRACE(cancelSelection ? "selection cancelled" : "login cancelled");
    // Made anew for each pass, so the settings written by the first cannot be taken for those of
    // the second.
    shelltest::Installation once;
    ledgertest::ledgerInstallation(once.build(), kCompanies);
    // The marker counts from the current directory, the company's once it was chosen.
    once.build().file("Fb_KLPutINIHandler.dat").file("DATA\\C1\\Fb_KLPutINIHandler.dat");
    Headless ui(ledgertest::fenwik());
    ui.answerMessage(Button::Ok);
    if (cancelSelection) {
      ui.press("?Exit");
    } else {
      ui.press("?Continue");
      ui.window("Login").press("?Cancel");
    }
    EXPECT_TRUE(ui.ended());
    // With the marker in place a write of the settings announces itself with a message, so exactly
    // one message means exactly one write.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "PutINI Handler Messaging");
    EXPECT_NE(ui.messages()[0].text.find("|OT INI\t: TarvinUtil.INI\t|"), std::string::npos);
    EXPECT_EQ(rt::IniDocument(fixture::fileBytes(once.folder() / "TarvinUtil.INI")).keys("SETUP"), kAllKeys);
  }
}

TEST_F(LedgerFrameTest, TheWorkingDirectoryOfTarvinIniStandsOnlyWhenTheGlobalSwitchIsOn) {
  // "Tarvin.INI" names a folder holding the company list, without a closing "\"; the current
  // directory holds one as well. Without KEL:GetWorkingDirFromPath the current directory's is taken
  // and written back at once; with it switched on the folder of "Tarvin.INI" stands as written.
  for (bool fromPath : {false, true}) {
    SCOPED_TRACE(fromPath ? "switch on" : "no switch");
    shelltest::Installation here;
    here.build()
        .drive('O', "drive-o")
        .folder("KELVO\\_System")
        .table(LocationDecl, "KELVO\\_System\\LOCATION.BTV", std::span<const LocationRecord>(kCompanies))
        .folder("drive-o\\KELVO\\_System")
        .table(LocationDecl, "drive-o\\KELVO\\_System\\LOCATION.BTV", std::span<const LocationRecord>(kCompanies))
        .ini("Tarvin.INI", "SETUP", "KEL:WorkingDirBTV", "O:\\KELVO\\_System");
    // The switch is read from the settings file in the current directory's KELVO\_System, not from
    // the one on O:, which is given no such file.
    if (fromPath) here.build().ini("KELVO\\_System\\PomerixGlobal.INI", "Global", "KEL:GetWorkingDirFromPath", "1");
    std::string dir = rt::currentDirectory();
    std::string expected = fromPath ? "O:\\KELVO\\_System" : dir + "\\KELVO\\_System\\";
    Headless ui(ledgertest::fenwik());
    EXPECT_EQ(KEL.WorkingDir.str(), expected);
    // The expected folder ends in a backslash only when the switch is off. With it on,
    // O:\KELVO\_System must still give O:\KELVO\_System\LOCATION.BTV, so the separator is added
    // when the file name is joined on.
    EXPECT_EQ(KLGFN_LOC_FileName.str(), shell::withBackslash(expected) + "LOCATION.BTV");
    rt::IniDocument written(fixture::fileBytes(here.folder() / "Tarvin.INI"));
    EXPECT_EQ(written.get("SETUP", "KEL:WorkingDirBTV"), fromPath ? "O:\\KELVO\\_System" : expected);
    // Both folders hold the same two companies, so this shows that a list was opened; which one it
    // was follows from the paths checked above.
    EXPECT_EQ(ui.window("Select Company").rows("?List").size(), 2u);
    ui.press("?Exit");
    EXPECT_TRUE(ui.ended());
  }
}

// The title names the company in use: a selection left with "E&xit", or refused, keeps it, and
// so does the thread's Location record the title is made from.
TEST_F(LedgerFrameTest, TheCheckersTitleNamesTheCompanyInUseAndItsPath) {
  // The third company's folder is deliberately not created below, which is what makes its path a
  // bad one when it is selected.
  const LocationRecord companies[] = {fixture::company("CO1", "First Company", "C:\\DATA\\CO1"),
                                      fixture::company("CO2", "Other Company", "C:\\DATA\\CO2"),
                                      fixture::company("CO3", "Gone Company", "C:\\DATA\\CO3")};
  fixture::frameInstallation(installation.build(), companies);
  installation.build().folder("c\\DATA\\CO1").folder("c\\DATA\\CO2").drive('C', "c");
  Headless ui(ledgertest::ostrav());
  ledgertest::chooseAndLogIn(ui, "ZQ");
  HeadlessWindow main = frame(ui);
  EXPECT_EQ(main.title(), "GL Utility - CO1 - C:\\DATA\\CO1");
  std::vector<std::string> edit;
  // A copy with a name of its own, so the menu items live as long as the loop that walks over
  // them.
  WindowProps props = main.state().props;
  for (const MenuItem& item : props.menus[1].items) edit.push_back(item.separator ? "-" : item.text);
  EXPECT_EQ(edit, (std::vector<std::string>{"&GL Scans\tF6", "GL Report", "-", "Cu&t", "&Copy", "&Paste"}));
  main.press("?GLReport");  // does nothing
  EXPECT_EQ(ui.windows().size(), 1u);

  // Remembered so that both the abandoned and the refused selection can be shown to leave the
  // current directory where it was.
  std::string companyFolder = rt::currentDirectory();
  main.press("?OpenCompany");
  HeadlessWindow select = ui.window("Select Company");
  select.choose("?List", 2);
  select.press("?Exit");
  EXPECT_EQ(main.title(), "GL Utility - CO1 - C:\\DATA\\CO1");
  EXPECT_EQ(rt::currentDirectory(), companyFolder);

  main.press("?OpenCompany");
  // The selection window is looked up again after each opening, because the earlier handle belongs
  // to a window that has been closed.
  ui.window("Select Company").choose("?List", 3);
  ui.answerMessage(Button::Ok);
  ui.window("Select Company").press("?Continue");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Sorry, that company has a bad path.");
  // A refused company leaves the selection open, so it has to be closed before the frame can be
  // used again.
  ui.window("Select Company").press("?Exit");
  EXPECT_EQ(main.title(), "GL Utility - CO1 - C:\\DATA\\CO1");
  EXPECT_EQ(rt::currentDirectory(), companyFolder);

  main.press("?OpenCompany");
  ui.window("Select Company").choose("?List", 2);
  ui.window("Select Company").press("?Continue");  // no new login
  EXPECT_EQ(ui.active().id(), main.id());
  EXPECT_EQ(main.title(), "GL Utility - CO2 - C:\\DATA\\CO2");
  EXPECT_EQ(rt::currentDirectory(), (installation.folder() / "c/DATA/CO2").string());
  // The messages add up over the whole run: the single one is still the bad path from before, so
  // the successful change showed none.
  EXPECT_EQ(ui.messages().size(), 1u);
}

// The window a launcher opens on its own thread, working on the company's tables.
void openWindowOnItsThread() {
  Window w(window("Ledger Browse", {0, 0, 100, 40}).mdi().controls({button("?Close", "Close", {0, 0, 40, 14})}));
  w.open();
  // The button only posts the close event. The loop ends when accept handles it and returns false,
  // and the window goes away with the function.
  while (w.accept()) {
    if (accepted() == w.number("?Close")) post(Event::CloseWindow);
  }
}

TEST_F(LedgerFrameTest, TheCompanyDoesNotChangeWhileAnotherThreadHasAWindowOpen) {
  ledgertest::ledgerInstallation(installation.build(), kCompanies);
  // The function given here is what F6 starts; without one, F6 opens nothing.
  Headless ui(ledgertest::fenwik(openWindowOnItsThread));
  ledgertest::chooseAndLogIn(ui);
  std::string companyFolder = rt::currentDirectory();
  HeadlessWindow main = frame(ui);
  main.key(Key::F(6));
  HeadlessWindow browse = ui.window("Ledger Browse");
  EXPECT_EQ(browse.thread(), 2);
  ui.answerMessage(Button::Ok);
  main.press("?OpenCompany");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Change Company");
  EXPECT_EQ(ui.messages()[0].text, "Sorry, You must close all windows first.||Current thread= 2");
  // The two windows are the frame and the browse; a selection would have been the third.
  EXPECT_EQ(ui.windows().size(), 2u);  // no selection
  EXPECT_EQ(rt::currentDirectory(), companyFolder);
  // Once the other thread's window is closed the same button opens the selection, so the refusal
  // depended on that window alone.
  browse.press("?Close");
  main.press("?OpenCompany");
  EXPECT_EQ(ui.active().title(), "Select Company");
}

std::string recalled;  // what the form below put into its field, read once the run is idle

// A form as the ledger forms use the frame's History button: enabled unless the request is view,
// and pressed, it recalls the field's last saved value.
void formWithHistory() {
  // Declared before the window that is bound to it, so it is destroyed after the window. It holds
  // ten characters, exactly the length of the text recalled below.
  rt::String<10> name;
  Window w(window("Ledger Form", {0, 0, 100, 40}).mdi().controls({entry("?Name", "@s10", {0, 0, 60, 10}).use(name)}));
  w.open();
  // Offers the button for as long as this form is the active window. A press then arrives in the
  // loop below like that of one of the form's own controls, under the button's number.
  w.enable(toolbar::History);
  while (w.accept()) {
    if (accepted() == toolbar::History) {
      name = "Last saved";
      recalled = std::string(name.clipped());
    }
  }
}

TEST_F(LedgerFrameTest, TheToolBarsHistoryButtonReachesTheFormOnItsThread) {
  ledgertest::ledgerInstallation(installation.build(), kCompanies);
  // The variable outlives a single test, so it is emptied first; otherwise a value left by an
  // earlier run could pass for a new one.
  recalled.clear();
  Headless ui(ledgertest::fenwik(formWithHistory));
  ledgertest::chooseAndLogIn(ui);
  std::vector<int> buttons;
  for (const ControlState& c : ui.toolbar()) {
    buttons.push_back(c.number);
    EXPECT_TRUE(c.disabled) << c.number;  // the frame alone offers none of them
    EXPECT_FALSE(c.image.empty()) << c.number;
  }
  EXPECT_EQ(buttons, (std::vector<int>{toolbar::Insert, toolbar::Change, toolbar::Delete, toolbar::NextParent,
                                       toolbar::Parent, toolbar::NextSimilar, toolbar::PreviousSimilar, toolbar::Next,
                                       toolbar::Previous, toolbar::History, toolbar::Help}));
  frame(ui).key(Key::F(6));
  ASSERT_EQ(ui.active().title(), "Ledger Form");
  EXPECT_EQ(ui.active().thread(), 2);
  EXPECT_THROW(ui.pressToolbar(toolbar::Next), ScriptError);  // not offered by the form
  ui.pressToolbar(toolbar::History);
  // Two separate checks: the variable shows that the form's own loop handled the press, and the
  // field's value below shows that the new text reached the screen.
  EXPECT_EQ(recalled, "Last saved");
  EXPECT_EQ(ui.active().value("?Name"), "Last saved");
}

TEST_F(LedgerFrameTest, SettingsAndPositionsStayInTheInstallationFolderNotTheCompanys) {
  // There is no settings file at the start and O: is the installation folder itself, so the
  // company's folder lies inside it, and a file written to the wrong one of the two can be told
  // apart.
  installation.build()
      .drive('O', ".")
      .folder("KELVO\\_System")
      .folder("DATA\\C1")
      .table(LocationDecl, "KELVO\\_System\\LOCATION.BTV", std::span<const LocationRecord>(kCompanies, 1));
  Headless ui(ledgertest::fenwik());
  ledgertest::chooseAndLogIn(ui);
  EXPECT_EQ(rt::currentDirectory(), (installation.folder() / "DATA/C1").string());
  // Closing the frame comes before the files are read, because its own position is among those
  // checked and is known only then.
  frame(ui).close();
  EXPECT_TRUE(ui.ended());
  rt::IniDocument positions = ini("TarvinUtil.INI");
  for (const char* section : {"SelectCompany", "AskForPassword", "Main"}) {
    EXPECT_EQ(positions.get(section, "Maximize"), "No") << section;
  }
  EXPECT_EQ(ini("Tarvin.INI").keys("SETUP"), kAllKeys);
  EXPECT_EQ(ini("Tarvin.INI").get("SETUP", "KEL:WorkingDir"), KEL.WorkingDir.str());
  // The current directory is still the company's when the frame closes, so a settings file written
  // by its bare name would land in this folder. Finding it empty shows that the installation's
  // path was used.
  std::vector<std::string> inCompany;
  for (const auto& entry : std::filesystem::directory_iterator(installation.folder() / "DATA/C1")) {
    inCompany.push_back(entry.path().filename().string());
  }
  EXPECT_TRUE(inCompany.empty());
}

}  // namespace
}  // namespace ledger

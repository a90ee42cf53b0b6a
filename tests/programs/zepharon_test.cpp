// The staff schedule browser as a user runs it: the frame with its "&Data" menu, the browses on
// threads of their own sharing the recall of their forms, the refused company change while one is
// open, and the settings its close writes back for each database kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "programs/zepharon/zepharon_program.h"
#include "runtime/base/text.h"
#include "runtime/sys/ini_document.h"
#include "shell/program_startup.h"
#include "shell/templates/field_recall.h"
#include "suite/varnix32/login_table.h"
#include "tests/shell/shell_test_support.h"
#include "tests/staff/staff_test_support.h"
#include "tests/support/stored_records.h"

namespace {

using namespace rt::ui;
using stafftest::staffMember;

const LocationRecord kCompanies[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1")};
const KEsttRecord kStaff[] = {staffMember(1, "ABC", "Adams"), staffMember(2, "BOB", "Baker")};

void startZepharon() { shell::ProgramStartup(ZepharonProgram()); }

// The files by which a database kind is told: its settings' key suffix, its company list and its
// program marker.
struct KindFiles {
  std::string suffix = "BTV", list = "LOCATION.BTV", marker = "PBzip.BTV";
};

// An installation whose one company holds the staff tables, for the database kind `driver`.
struct Zepharon {
  shelltest::Installation installation;

  explicit Zepharon(std::string_view driver = "BTRIEVE", const KindFiles& files = {}) {
    fixture::frameInstallation(installation.build(), kCompanies, files.suffix, files.list, files.marker);
    installation.build()
        .folder("DATA\\C1")
        .table(KEsttDecl, "DATA\\C1\\KESTT.BTV", std::span<const KEsttRecord>(kStaff))
        .table<KEstsRecord>(KEstsDecl, "DATA\\C1\\KESTS.BTV");
    shelltest::resetProgramState(driver);
  }
  std::vector<std::string> setupKeys() const {
    return rt::IniDocument(fixture::fileBytes(installation.folder() / "TarvinUtil.INI")).keys("SETUP");
  }
};

HeadlessWindow frame(Headless& ui) { return HeadlessWindow(ui, ui.windows().at(0).id); }

// The programs signed on in the installation's sign-on table.
std::vector<std::string> signedOnModules() {
  rt::TableDecl login = LoginDecl;
  login.nameVariable = nullptr;
  login.file = "KELVO\\_System\\Login.BTV";
  std::vector<std::string> modules;
  for (const LoginRecord& record : fixture::stored<LoginRecord>(login, LI_K_User))
    modules.push_back(record.Module.str());
  return modules;
}

void signOn(Headless& ui) { ui.window("Sign On").press("?OK"); }

TEST(Zepharon, TheFrameNamesTheProgramAndCompanyAndOffersBothTables) {
  Zepharon installation;
  Headless ui(startZepharon);
  signOn(ui);
  HeadlessWindow main = frame(ui);
  main.tick();
  EXPECT_EQ(main.title(), "KELVO ZEPHARON for Pervasive.SQL - Demo Company");
  EXPECT_EQ(signedOnModules(), (std::vector<std::string>{"ZEPHARON01"}));
  const std::vector<MenuItem>& menus = main.state().props.menus;
  std::vector<std::string> texts;
  for (const MenuItem& menu : menus) texts.push_back(menu.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"&File", "&Edit", "&Data", "&Help"}));
  EXPECT_EQ(menus[1].items.size(), 3u);  // the clipboard's three
  ASSERT_EQ(menus[2].items.size(), 2u);
  EXPECT_EQ(menus[2].items[0].text, "KEsts");
  EXPECT_EQ(menus[2].items[1].text, "KEstt");
  std::vector<ControlType> toolbar;  // the frame's controls form its tool bar: a panel alone
  for (const ControlState& c : main.state().controls) toolbar.push_back(c.type);
  EXPECT_EQ(toolbar, std::vector<ControlType>{ControlType::Panel});
  EXPECT_EQ(main.status(2), "Main Menu");
  EXPECT_FALSE(main.status(3).empty());
  EXPECT_FALSE(main.status(5).empty());
}

TEST(Zepharon, EachBrowseRunsOnItsOwnThreadAndTheirFormsShareOneRecall) {
  Zepharon installation;
  Headless ui(startZepharon);
  signOn(ui);
  frame(ui).press("?KEstt");
  HeadlessWindow first = ui.active();
  frame(ui).press("?KEstt");
  HeadlessWindow second = ui.active();
  EXPECT_EQ(first.title(), "Browse the KEstt File");
  EXPECT_EQ(second.title(), "Browse the KEstt File");
  EXPECT_EQ(first.thread(), 2);
  EXPECT_EQ(second.thread(), 3);

  first.focus();
  first.press("?CHANGE");  // Adams
  HeadlessWindow form = ui.active();
  form.press("?TAB:2");
  form.type("?STT:CITY", "Dover");
  form.press("?OK");

  second.focus();
  second.click("?LIST", 2);
  second.press("?CHANGE");  // Baker, on the other thread
  HeadlessWindow other = ui.active();
  EXPECT_EQ(other.thread(), 3);
  other.press("?TAB:2");
  EXPECT_EQ(rt::trim(other.value("?STT:CITY")), "");
  other.key(shell::FieldRecall::kCtrlApostrophe, "?STT:CITY");
  EXPECT_EQ(rt::trim(other.value("?STT:CITY")), "Dover");
  other.press("?CANCEL");
}

TEST(Zepharon, OpenCompanyIsRefusedWhileABrowseIsOpen) {
  Zepharon installation;
  Headless ui(startZepharon);
  signOn(ui);
  frame(ui).press("?KEsts");
  EXPECT_EQ(ui.active().title(), "Browse the KEsts File");
  ui.answerMessage(Button::Ok);
  frame(ui).press("?OpenCompany");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Change Company");
  EXPECT_EQ(ui.messages()[0].text, "Sorry, You must close all windows first.||Current thread= 2");
  for (const WindowState& w : ui.windows()) EXPECT_NE(w.props.caption, "Sign On");
}

TEST(Zepharon, ClosingWritesTheDirectoryKeysOfItsDatabaseKind) {
  struct Case {
    std::string driver;
    KindFiles files;
    bool written;  // the three keys with the suffix
  } cases[] = {{"BTRIEVE", {}, true},
               {"TOPSPEED", {"TPS", "LOCATION.TPS", "PBzip.TPS"}, true},
               {"MSSQL", {"SQL", "LocationSQL.TPS", "PBzip.TPS"}, true},
               {"ODBC", {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    Zepharon installation(c.driver, c.files);
    {
      Headless ui(startZepharon);
      signOn(ui);
      frame(ui).press("?Exit");
      EXPECT_TRUE(ui.ended());
    }
    std::vector<std::string> keys = installation.setupKeys();
    auto has = [&](const std::string& key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    EXPECT_EQ(has("KEL:SQLdbConnectPath" + c.files.suffix), c.written);
    for (const char* key : {"KEL:WorkingDir", "KEL:ProgramDir", "KEL:SQLdbConnectPath", "KEL:DefaultCompanyCode",
                            "KEL:LastOpenedCompanyCode", "KEL:OpenType", "KEL:Diagnostics", "KEL:ErrorFile",
                            "KEL:BaseFontSize", "KEL:BKU_ID"}) {
      EXPECT_TRUE(has(key)) << key;
    }
  }
}

}  // namespace

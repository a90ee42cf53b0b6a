// The suite settings: defaults, database kinds, cut values, the write-back, the INI handler report
// and the version texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/sys/file_services.h"
#include "runtime/sys/ini_document.h"
#include "runtime/sys/ini_file.h"
#include "shell/suite_settings.h"
#include "shell/version_texts.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/file_replacements.h"

namespace shell {
namespace {

using namespace rt::ui;

// The member `installation` is constructed before the constructor's body runs, so its reset of the
// program state cannot undo the INI file name set there.
struct SettingsTest : ::testing::Test {
  shelltest::Installation installation;

  SettingsTest() { KL_INIFileName = "TarvinUtil.INI"; }

  // Parses the file on disk and gives the keys in file order, which lets a test check the order of
  // writing as well as the names.
  std::vector<std::string> setupKeys() {
    return rt::IniDocument(fixture::fileBytes(installation.folder() / "TarvinUtil.INI")).keys("SETUP");
  }
};

// The one key present stands in another section. A reader that ignored sections would give "X" for
// the open type instead of "NONE".
TEST_F(SettingsTest, WithoutASetupSectionEverySettingHasItsDefault) {
  installation.build().ini("TarvinUtil.INI", "Other", "KEL:OpenType", "X");
  ReadSuiteSettings();
  EXPECT_EQ(KEL.WorkingDir, "");
  EXPECT_EQ(KEL.ProgramDir, "");
  EXPECT_EQ(KEL.SQLdbConnectPath, "");
  EXPECT_EQ(KEL.DefaultCompanyCode, "");
  EXPECT_EQ(KEL.BaseFontSize, "");
  EXPECT_EQ(KEL.OpenType, "NONE");
  EXPECT_EQ(KEL.BKU_ID, "1");
  EXPECT_EQ(KEL.Diagnostics, 0);
}

// Three drivers have a suffix of their own for reading and writing. "ODBC" stands for any other
// driver: it reads the BTV keys but writes no suffixed ones.
TEST_F(SettingsTest, TheDatabaseKindChoosesTheKeysReadAndWritten) {
  struct Case {
    std::string driver, readFrom;
    std::vector<std::string> written;
  } cases[] = {
      {"MSSQL", "SQL", {"KEL:WorkingDirSQL", "KEL:ProgramDirSQL", "KEL:SQLdbConnectPathSQL"}},
      {"TOPSPEED", "TPS", {"KEL:WorkingDirTPS", "KEL:ProgramDirTPS", "KEL:SQLdbConnectPathTPS"}},
      {"BTRIEVE", "BTV", {"KEL:WorkingDirBTV", "KEL:ProgramDirBTV", "KEL:SQLdbConnectPathBTV"}},
      {"ODBC", "BTV", {}},
  };
  // The keys without suffix, written for every driver and after the suffixed ones. A new setting
  // has to be added here at its place in the writing order.
  const std::vector<std::string> bare = {"KEL:WorkingDir",
                                         "KEL:ProgramDir",
                                         "KEL:SQLdbConnectPath",
                                         "KEL:DefaultCompanyCode",
                                         "KEL:LastOpenedCompanyCode",
                                         "KEL:OpenType",
                                         "KEL:Diagnostics",
                                         "KEL:ErrorFile",
                                         "KEL:BaseFontSize",
                                         "KEL:BKU_ID"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    // Without this, the suffixed keys written for one driver would still be in the file when the
    // next driver's keys are compared.
    std::filesystem::remove(installation.folder() / "TarvinUtil.INI");
    // Each suffix gets a different value, so the directory read shows which key it came from, as
    // "W-TPS" does for TOPSPEED.
    for (std::string suffix : {"SQL", "TPS", "BTV"}) {
      installation.build().ini("Tarvin.INI", "SETUP", "KEL:WorkingDir" + suffix, "W-" + suffix);
    }
    CentralDriverName = c.driver;
    KL_INIFileName = "Tarvin.INI";
    ReadSuiteSettings();
    EXPECT_EQ(KEL.WorkingDir, "W-" + c.readFrom);
    // Reading and writing use different files, so that the three seeded keys do not turn up among
    // the written ones.
    KL_INIFileName = "TarvinUtil.INI";
    WriteSuiteSettings();
    std::vector<std::string> expected = c.written;
    expected.insert(expected.end(), bare.begin(), bare.end());
    EXPECT_EQ(setupKeys(), expected);
  }
}

// The write-back replaces the file once: other sections and keys stay, keys already there change in
// place, new ones follow them in the order written; a second write-back changes nothing.
TEST_F(SettingsTest, TheWriteBackReplacesTheFileOnceKeepingWhatElseItHolds) {
  KEL.WorkingDir = "O:\\KELVO\\_System\\";
  KEL.ProgramDir = "C:\\Tarvin";
  KEL.OpenType = "LAST";
  KEL.Diagnostics = 1;
  KEL.BKU_ID = "7";
  // The part both cases share, since neither file has these keys beforehand. The BTV suffix comes
  // from the BTRIEVE driver that the fixture's reset sets.
  const std::string directories =
      "KEL:WorkingDirBTV=O:\\KELVO\\_System\\\nKEL:ProgramDirBTV=C:\\Tarvin\nKEL:SQLdbConnectPathBTV=\n"
      "KEL:WorkingDir=O:\\KELVO\\_System\\\nKEL:ProgramDir=C:\\Tarvin\nKEL:SQLdbConnectPath=\n"
      "KEL:DefaultCompanyCode=\nKEL:LastOpenedCompanyCode=\n";
  // In the second case section and key names match whatever their case and keep their spelling:
  // `kel:opentype=NONE` becomes `kel:opentype=LAST`. The key of the same name under [Other] is
  // untouched, and new keys go in before the blank line that precedes [Tail].
  struct Case {
    const char* name;
    std::optional<std::string> before;  // nothing: no file
    std::string after;
  } cases[] = {
      {"no file", std::nullopt,
       "[SETUP]\n" + directories +
           "KEL:OpenType=LAST\nKEL:Diagnostics=1\nKEL:ErrorFile=\nKEL:BaseFontSize=\nKEL:BKU_ID=7\n"},
      {"a file with other sections and keys",
       "[Other]\nKEL:OpenType=X\n[setup]\nKEL:Custom=keep\nkel:opentype=NONE\nKEL:Diagnostics=0\n\n[Tail]\nY=2\n",
       "[Other]\nKEL:OpenType=X\n[setup]\nKEL:Custom=keep\nkel:opentype=LAST\nKEL:Diagnostics=1\n" + directories +
           "KEL:ErrorFile=\nKEL:BaseFontSize=\nKEL:BKU_ID=7\n\n[Tail]\nY=2\n"},
  };
  std::filesystem::path file = installation.folder() / "TarvinUtil.INI";
  fixture::FileReplacements replacements(installation.folder());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::startFile(file, c.before);
    // Thirteen keys are written but the file is replaced once, so the keys are gathered first and
    // not saved one by one.
    EXPECT_EQ(replacements.during("TarvinUtil.INI", WriteSuiteSettings), 1);
    EXPECT_EQ(fixture::fileBytes(file), c.after);
    EXPECT_EQ(replacements.during("TarvinUtil.INI", WriteSuiteSettings), 0) << "nothing changed";
  }
}

// The font size holds two characters, so "100" becomes "10", and the company code five, so
// "ABCDEFG" becomes "ABCDE". "yes" is no number, so the switch reads as 0 and stays off.
TEST_F(SettingsTest, ValuesAreCutToTheirFieldsAndNumbersThatAreNoneReadAsZero) {
  installation.build()
      .ini("TarvinUtil.INI", "SETUP", "KEL:BaseFontSize", "100")
      .ini("TarvinUtil.INI", "SETUP", "KEL:DefaultCompanyCode", "ABCDEFG")
      .ini("TarvinUtil.INI", "SETUP", "KEL:Diagnostics", "yes");
  ReadSuiteSettings();
  EXPECT_EQ(KEL.BaseFontSize, "10");
  EXPECT_EQ(KEL.DefaultCompanyCode, "ABCDE");
  EXPECT_EQ(KEL.Diagnostics, 0);
}

// The order of the two calls is the point. The first report runs before anything has been read and
// shows Null; reading then assigns every field it shows, so an empty directory appears as empty
// text and the open type and Bku ID as their defaults.
TEST_F(SettingsTest, TheHandlerReportShowsNullOnlyForAFieldNeverAssigned) {
  installation.build().file("Fb_KLGetINIHandler.dat");
  Headless ui(shelltest::onPress([] {
    ShowIniHandlerReport(IniHandler::Put);
    ReadSuiteSettings();  // the marker file shows the GetINI report
  }));
  ui.answerMessage(Button::Ok);
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  std::vector<ShownMessage> boxes = ui.messages();
  ASSERT_EQ(boxes.size(), 2u);
  // The folder differs from run to run, so the expected texts are built from the current
  // directory, which the report shows both as Path and as Sys PD.
  std::string here = rt::currentDirectory();
  EXPECT_EQ(boxes[0].caption, "PutINI Handler Messaging");
  EXPECT_EQ(boxes[0].text, "PutINI Handler Messaging||PGDir\t: Null|WKDir\t: Null||Path\t: " + here +
                               "|Sys PD\t: " + here + "||OpnType\t: Null|KL INI\t: TarvinUtil.INI\t|Bku ID\t: Null");
  EXPECT_EQ(boxes[1].caption, "GetINI Handler Messaging");
  EXPECT_EQ(boxes[1].text, "GetINI Handler Messaging||PGDir\t: |WKDir\t: ||Path\t: " + here + "|Sys PD\t: " + here +
                               "||OpnType\t: NONE|KL INI\t: TarvinUtil.INI\t|Bku ID\t: 1");
}

// There is no marker file here, so the box can only come from the switch. The section is spelled
// "Setup" and is still found.
TEST_F(SettingsTest, TheWriteBackReportsWhenTheSetupSwitchIsOn) {
  installation.build().ini("TarvinUtil.INI", "Setup", "KEL:INIHandler:Diagnostics", "1");
  Headless ui(shelltest::onPress([] { WriteSuiteSettings(); }));
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "PutINI Handler Messaging");
}

// A build such as "8964" is its own text. From "0500" on, the CR number is the hundreds less two
// and the last two digits follow a point unless they are 00: "0513" gives CR3.13, "0900" gives
// CR7. Lower builds drop their leading zeros and take a letter, as in a12 and b123.
TEST(VersionTexts, ReleaseTextsOfBuilds) {
  struct Case {
    std::string build, text;
  } cases[] = {{"8964", "8964"},   {"0012", "a12"}, {"0123", "b123"}, {"0223", "b223"},
               {"0513", "CR3.13"}, {"0500", "CR3"}, {"0900", "CR7"}};
  for (const Case& c : cases) EXPECT_EQ(ReleaseText(c.build), c.text) << c.build;
  // A plain TEST has no fixture to do this, so values left by an earlier test are cleared before
  // the version texts are set.
  shelltest::resetProgramState();
  SetVersionTexts();
  EXPECT_EQ(MEM.DATAVERSION, 25);
  EXPECT_EQ(MEM.DATAVERDESC, "10.2.8915");
  EXPECT_EQ(MEM.KLPRODUCTNAME, "Tarvin v10.2");
  EXPECT_EQ(MEM.KLVERSIONEXTTEXT, "8964");
}

}  // namespace
}  // namespace shell

// The conversion run: its log, the data version check, the questions and silent mode, the removal
// of temporary files and the conversions a plan's converters make, as a user of `merlu` meets them.
#include "conversion/convert_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion/conversion_log.h"
#include "runtime/base/date_time.h"
#include "runtime/data/errors.h"
#include "tests/conversion/conversion_test_support.h"
#include "tests/conversion/stand_in_converter.h"

namespace conv {
namespace {

using namespace rt::ui;

const LocationRecord kCompany = fixture::company("C1", "Demo Company", "O:\\DATA\\C1");

struct ConvertFilesTest : ::testing::Test {
  shelltest::Installation installation;
  rt::DebugOutputCapture output;
  rt::ProgramCallRecorder programs;

  ConvertFilesTest() {
    convtest::resetConverter({"C1", "EXIT", "SILENT"});
    convtest::converterInstallation(installation.build(), std::span<const LocationRecord>(&kCompany, 1));
  }
  std::filesystem::path folder() const { return installation.folder() / "DATA/C1"; }
  std::vector<std::string> log() const {
    std::vector<std::filesystem::path> logs = convtest::logsIn(folder());
    return logs.size() == 1 ? convtest::fileLines(logs[0]) : std::vector<std::string>{};
  }
  bool logHas(std::string_view line) const {
    std::vector<std::string> lines = log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  std::vector<std::string> debugLines() const { return output.lines(); }
  bool debugHas(std::string_view line) const {
    std::vector<std::string> lines = debugLines();
    return std::find(lines.begin(), lines.end(), "! " + std::string(line)) != lines.end();
  }
};

TEST_F(ConvertFilesTest, ASilentRunAsksNothingAndWritesTheWholeLog) {
  Headless ui(convtest::merlu());
  EXPECT_TRUE(ui.ended());
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ExitStatus, 0);
  std::vector<std::string> lines = log();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_TRUE(lines[0].starts_with("Tarvin v10.2 Conversion process started on ")) << lines[0];
  EXPECT_EQ(lines[1], "  for company C1");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "Converting to program version 10.2.8964 and data version 10.2.8915");
  EXPECT_EQ(lines[5], "Central was already converted.");
  EXPECT_EQ(lines[6], std::string(60, '-'));
  EXPECT_TRUE(lines[7].starts_with("Tarvin v10.2 conversion finished on ")) << lines[7];
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], "This report is saved in the file " + convtest::logsIn(folder())[0].filename().string());
  // The debugger output drops the code's trailing blanks.
  std::vector<std::string> expected = {"! SM: Active: C1", "! SM: Already Converted: C1", "! SM: Completed: C1",
                                       "! SM: Silent : C1", "! SM: Conversion EXIT: C1"};
  std::vector<std::string> sm;
  for (const std::string& line : debugLines()) {
    if (line.starts_with("! SM: ")) sm.push_back(line);
  }
  EXPECT_EQ(sm, expected);
}

TEST_F(ConvertFilesTest, TheDataVersionDecidesTheQuestionOrTheRefusal) {
  struct Case {
    std::optional<fixture::DataVersionMark> record30;
    std::string logLine;
    std::string firstMessage;
    std::vector<int> answers;
  } cases[] = {
      {fixture::DataVersionMark{true, 25, "10.2.8000"},
       "Central was already converted.",
       "will be converted from v10.2.8000 to v10.2.8915||Convert now?",
       {Button::No, Button::Ok}},
      {fixture::DataVersionMark{true, 12, "9.0.CR3.99"},
       "Central will be converted from data version 9.0.CR3.99 (12).",
       "will be converted from v9.0.CR3.99 to v10.2.8915||Convert now?",
       {Button::No, Button::Ok}},
      {fixture::DataVersionMark{false, 0, ""},
       "Central will be converted from set 0.",
       "will be converted from v8.0.2120 or earlier to v10.2.8915||Convert now?",
       {Button::No, Button::Ok}},
      {std::nullopt,
       "Unable to find Central 30.",
       "Unable to find Central 30.||Conversion cancelled.",
       {Button::Ok, Button::No}},
      {fixture::DataVersionMark{true, 26, "10.3.0001"},
       "Data is v10.3.0001 (26), but conversion is only v10.2.8915 (25).",
       "Data is newer than coversion program.||Data: v10.3.0001 (26) Program: v10.2.8915 (25)||Conversion cancelled.",
       {Button::Ok, Button::No}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logLine);
    shelltest::Installation other;
    convtest::converterInstallation(other.build(), std::span<const LocationRecord>(&kCompany, 1), c.record30);
    convtest::resetConverter({"C1", "EXIT"});
    Headless ui(shelltest::onPress(convtest::merlu()));
    for (int answer : c.answers) ui.answerMessage(answer);
    ui.press("?Go");
    std::vector<ShownMessage> shown = ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].text.ends_with(c.firstMessage)) << shown[0].text;
    bool refused = c.answers.front() == Button::Ok;
    EXPECT_EQ(shown[0].caption, refused ? "Conversion Cancelled" : "Confirm Conversion");
    EXPECT_EQ(shown[1].text, refused ? "Errors occurred.||Please review log file " +
                                           convtest::logsIn(other.folder() / "DATA/C1")[0].filename().string() +
                                           "||View log now?"
                                     : "Conversion Needed...User Aborted!");
    std::vector<std::string> lines = convtest::fileLines(convtest::logsIn(other.folder() / "DATA/C1")[0]);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.logLine), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "User cancelled conversion.") != lines.end(), !refused);
    EXPECT_EQ(ExitStatus, 1);
  }
}

TEST_F(ConvertFilesTest, TemporaryFilesGoOnlyWhenTheBoxIsChecked) {
  for (bool checked : {true, false}) {
    SCOPED_TRACE(checked);
    for (std::string name : {"a.tmp", "B.TMP", "keep.txt"}) installation.build().file("DATA\\C1\\" + name, "x");
    convtest::resetConverter({"", "", "SILENT"});
    Headless ui(convtest::merlu());
    if (!checked) ui.press("?G:CLEANUPTEMPFILES");
    ui.press("?Convert");
    ui.press("?Exit");
    EXPECT_EQ(std::filesystem::exists(folder() / "a.tmp"), !checked);
    EXPECT_EQ(std::filesystem::exists(folder() / "B.TMP"), !checked);
    EXPECT_TRUE(std::filesystem::exists(folder() / "keep.txt"));
    EXPECT_TRUE(ui.messages().empty());
    for (const auto& log : convtest::logsIn(folder())) std::filesystem::remove(log);
  }
}

// Each table's status chooses its converter, in the run's order; Central is upgraded second
// whatever the statuses; KEoop comes last, its payment pass also whenever an unfinished one left
// its mark.
TEST_F(ConvertFilesTest, TheStatusesChooseTheConvertersInTheRunsOrder) {
  struct Case {
    std::string keoop;
    bool marked;
    std::vector<std::string> calls;
  } cases[] = {
      {"OLD", false, {"PBstr 2", "Central", "PBgid 1", "KEoop 1", "KEoop payments"}},
      {"CREATE", false, {"PBstr 2", "Central", "PBgid 1", "KEoop payments"}},
      {"NEW", false, {"PBstr 2", "Central", "PBgid 1"}},
      {"NEW", true, {"PBstr 2", "Central", "PBgid 1", "KEoop payments"}},
      {"", true, {"PBstr 2", "Central", "PBgid 1", "KEoop payments"}},
  };
  const std::filesystem::path mark = folder() / "KEOOP.MRK";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keoop + (c.marked ? " marked" : ""));
    if (c.marked) installation.build().file("DATA\\C1\\KEOOP.MRK", "[Payments]\r\nFirstLink=7\r\n");
    std::vector<std::string> calls;
    auto converter = [&calls](std::string name) {
      return [&calls, name] {
        calls.push_back(name);
        return std::uint8_t{0};
      };
    };
    auto table = [&](std::string_view label, int sets) {
      CheckedTable entry{.label = label};
      for (int n = 1; n <= sets; ++n)
        entry.converters.push_back(converter(std::string(label) + " " + std::to_string(n)));
      return entry;
    };
    convtest::resetConverter({"C1", "EXIT", "SILENT"});
    conversionPlan() =
        ConversionPlan{.tables = {table("KEoop", 1), table("PBgid", 1), table("PBoom", 9), table("PBsdv", 2),
                                  table("PBlnk", 2), table("PBnum", 3), table("GLacc", 1), table("PBstr", 2)},
                       .checkAllFiles =
                           [&c] {
                             for (auto [label, status] : {std::pair{"PBstr", "OLD_2"},
                                                          {"PBgid", "OLD"},
                                                          {"PBoom", "NEW"},
                                                          {"PBsdv", "CREATE"},
                                                          {"PBlnk", "SKIP"},
                                                          {"PBnum", ""},
                                                          {"GLacc", "OLD_2"}}) {
                               ConversionStatus(label) = status;
                             }
                             ConversionStatus("KEoop") = c.keoop;
                             return std::uint8_t{0};
                           },
                       .convertCentral = converter("Central"),
                       .convertKEoopPayments = converter("KEoop payments")};
    Headless ui(convtest::merlu());
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(ExitStatus, 0);
    // "OLD" announces the pass by its mark, which the stand-in pass leaves.
    EXPECT_EQ(std::filesystem::exists(mark), c.keoop == "OLD" || c.marked);
    std::filesystem::remove(mark);
    for (const auto& log : convtest::logsIn(folder())) std::filesystem::remove(log);
  }
}

TEST_F(ConvertFilesTest, AStopFlagLeavesTheLaterTablesUntouched) {
  std::vector<std::string> calls;
  conversionPlan() =
      ConversionPlan{.tables = {{.label = "PBgid", .converters = {[&] {
                                                     calls.push_back("PBgid");
                                                     rt::clearError();
                                                     ReportFileError("Opening old PBgid");  // nothing failed: goes on
                                                     rt::setError(rt::errFileNotFound);
                                                     ReportFileError("Opening old PBgid");
                                                     return StopConversion();
                                                   }}},
                                {.label = "PBoom", .converters = {[&] {
                                                     calls.push_back("PBoom");
                                                     return std::uint8_t{0};
                                                   }}}},
                     .checkAllFiles = [] {
                       ConversionStatus("PBgid") = "OLD";
                       ConversionStatus("PBoom") = "OLD";
                       return std::uint8_t{0};
                     }};
  Headless ui(shelltest::onPress(convtest::merlu()));
  ui.press("?Go");
  EXPECT_EQ(calls, std::vector<std::string>{"PBgid"});
  // Silent: the error's box and the closing question go to the logs.
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(logHas("Opening old PBgid  Error: 2 File Not Found"));
  EXPECT_TRUE(debugHas("Opening old PBgid  Error: 2 File Not Found"));
  EXPECT_TRUE(debugHas("Errors occurred. Please review log file " + convtest::logsIn(folder())[0].filename().string()));
  EXPECT_TRUE(debugHas("SM: Stopped: C1"));
  EXPECT_FALSE(logHas("Conversion complete!"));
  EXPECT_EQ(ExitStatus, 1);
}

// The stand-in converts a table of the folder; a record its current layout refuses is logged, and
// the run then ends with "Errors occurred" rather than as complete: silent, in the logs alone and
// with exit status 1.
TEST_F(ConvertFilesTest, ARefusedRecordEndsTheRunWithErrors) {
  for (bool duplicate : {false, true}) {
    SCOPED_TRACE(duplicate);
    std::vector<StandIn_1Record> rows(3);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i].SYSID = static_cast<std::int32_t>(i + 1);
      rows[i].CODE = duplicate && i == 2 ? "CODE1" : "CODE" + std::to_string(i + 1);
      rows[i].NAME = "Name " + std::to_string(i + 1);
    }
    rt::TableDecl old = StandIn_1Decl;
    old.nameVariable = nullptr;
    installation.build().table(old, "DATA\\C1\\STANDIN.BTV", std::span<const StandIn_1Record>(rows));
    convtest::resetConverter({"C1", "EXIT", "SILENT"});
    conversionPlan() = convtest::standInPlan();
    Headless ui(shelltest::onPress(convtest::merlu()));
    ui.press("?Go");
    EXPECT_TRUE(logHas("Converted StandIn: 3 records from set 1."));
    EXPECT_EQ(logHas("Unable to add to StandIn.  Error: 40 Creates Duplicate Key."), duplicate);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(debugHas("SM: Records Not Converted: 1 C1"), duplicate);
    EXPECT_EQ(debugHas("SM: Stopped: C1"), duplicate);
    EXPECT_EQ(ExitStatus, duplicate ? 1 : 0);
    rt::TableDecl current = StandInDecl;
    current.nameVariable = nullptr;
    std::string file = (folder() / "STANDIN.BTV").string();
    current.file = file;
    StandInRecord record;
    rt::Table converted(current, record);
    converted.open();
    EXPECT_EQ(rt::errorCode(), 0) << rt::error();
    EXPECT_EQ(converted.records(), duplicate ? 2 : 3);
    converted.close();
    for (const auto& log : convtest::logsIn(folder())) std::filesystem::remove(log);
  }
}

// A log that cannot be made stops a silent run at once: the reason in the debug log, exit status 1.
// Folders hold the log's names for the next minute, so that the file cannot be made whoever runs
// the test (a read-only folder is no hindrance to the superuser).
TEST_F(ConvertFilesTest, ASilentRunThatCannotMakeItsLogEndsAtOnce) {
  std::int32_t day = rt::today();
  std::int32_t now = rt::clock();
  for (std::int32_t second = 0; second <= 60; ++second) {
    installation.build().folder("DATA\\C1\\" + conversionLogFileName(day, now + second * 100));
  }
  Headless ui(convtest::merlu());
  EXPECT_TRUE(ui.ended());
  EXPECT_TRUE(ui.messages().empty());
  std::vector<std::string> lines = debugLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("! Error: ") && line.find(" creating MERLU_") != std::string::npos;
  }));
  EXPECT_TRUE(debugHas("SM: Stopped: C1"));
  EXPECT_EQ(ExitStatus, 1);
}

TEST_F(ConvertFilesTest, ALogOfTheSameSecondIsKeptAsBakAndLongLinesAreCut) {
  std::int32_t day = rt::today();
  std::int32_t now = rt::clock();
  for (int second = 0; second < 3; ++second) {
    installation.build().file("DATA\\C1\\" + conversionLogFileName(day, now + second * 100), "older log\r\n");
  }
  conversionPlan().checkAllFiles = [] {
    logLine(std::string(70, 'a') + std::string(30, 'b'));
    return std::uint8_t{0};
  };
  Headless ui(convtest::merlu());
  std::vector<std::filesystem::path> baks = convtest::logsIn(folder(), ".BAK");
  ASSERT_EQ(baks.size(), 1u);
  EXPECT_EQ(convtest::fileLines(baks[0]), std::vector<std::string>{"older log"});
  std::filesystem::path fresh = baks[0].parent_path() / baks[0].stem();
  std::vector<std::string> lines = convtest::fileLines(fresh);
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(70, 'a') + std::string(10, 'b')), lines.end());
}

}  // namespace
}  // namespace conv

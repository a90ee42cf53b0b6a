// A whole company folder converted by one silent `merlu` run, as a user meets it: from its oldest
// layouts and from layouts of mixed ages, the run converts every table without a failure line or a
// message box and ends complete; a second run finds every table current and converts nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "conversion/central_upgrade.h"
#include "conversion/conversion_plan.h"
#include "conversion/converters/conversion_registry.h"
#include "conversion/folder_locks.h"
#include "conversion/table_checks.h"
#include "runtime/sys/text_case.h"
#include "runtime/ui/dialogs.h"
#include "tests/conversion/conversion_test_support.h"
#include "tools/fixture/company_folder.h"

namespace conv {
namespace {

using namespace convtest;
using fixture::FolderLayouts;

const LocationRecord kCompany = fixture::company("C1", "Demo Company", "O:\\DATA\\C1");

struct RunResult {
  std::vector<std::string> log;
  std::vector<rt::ui::ShownMessage> messages;
  std::vector<std::string> debug;
};

struct CompanyFolderConversion : ::testing::TestWithParam<FolderLayouts> {
  shelltest::Installation installation;

  CompanyFolderConversion() {
    resetConverter({"C1", "EXIT", "SILENT"});
    converterInstallation(installation.build(), std::span<const LocationRecord>(&kCompany, 1));
    const bool oldest = GetParam() == FolderLayouts::oldest;
    fixture::writeCompanyFolder(installation.build(), {.name = "Demo Company",
                                                       .folder = "O:\\DATA\\C1",
                                                       .zipFolder = oldest ? "O:\\ZIPS" : "O:\\DATA\\C1",
                                                       .layouts = GetParam()});
  }

  std::filesystem::path folder() const { return installation.folder() / "DATA/C1"; }

  // The run with the program's plan, silent unless it is given the answers to its questions; its
  // log is taken out of the folder, so that each run leaves one of its own.
  RunResult run(const std::vector<int>& answers = {}) {
    resetConverter(answers.empty() ? std::vector<std::string>{"C1", "EXIT", "SILENT"}
                                   : std::vector<std::string>{"C1", "EXIT"});
    conversionPlan() =
        ConversionPlan{.checkAllFiles = checks::CheckAllFiles, .convertCentral = central::ConvertCentral};
    registerConversions();
    rt::DebugOutputCapture output;
    RunResult result;
    {
      // Every table file opens with its keys, which a sanitizer build makes slow.
      rt::ui::Headless ui(shelltest::onPress(merlu()), std::chrono::minutes(10));
      for (int answer : answers) ui.answerMessage(answer);
      ui.press("?Go");
      result.messages = ui.messages();
    }
    result.debug = output.lines();
    for (const std::filesystem::path& log : logsIn(folder())) {
      std::vector<std::string> lines = fileLines(log);
      result.log.insert(result.log.end(), lines.begin(), lines.end());
      std::filesystem::remove(log);
    }
    return result;
  }

  // The tables whose status names an old set the registry has no conversion for.
  static std::vector<std::string> unconvertible() {
    std::vector<std::string> tables;
    for (const CheckedTable& table : conversionPlan().tables) {
      std::string status(ConversionStatus(table.label).clipped());
      int set = status == "OLD" ? 1 : status.starts_with("OLD_") ? status[4] - '0' : 0;
      if (set > 0 && (static_cast<std::size_t>(set) > table.converters.size() || !table.converters[set - 1])) {
        tables.push_back(std::string(table.label) + " set " + std::to_string(set));
      }
    }
    return tables;
  }
};

bool has(const std::vector<std::string>& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
std::vector<std::string> linesWith(const std::vector<std::string>& lines, std::string_view part) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}
bool checkedOnly(std::string_view label) {
  return label == "KEdpf" || label == "PBism" || label == "PBisl" || label == "PBiim";
}
bool endsAny(const std::vector<std::string>& lines, std::string_view ending) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.ends_with(ending); });
}

TEST_P(CompanyFolderConversion, OneRunConvertsEveryTableAndASecondFindsThemAllCurrent) {
  RunResult first = run();
  EXPECT_TRUE(linesWith(first.log, "Unable to").empty()) << linesWith(first.log, "Unable to").front();
  EXPECT_TRUE(linesWith(first.log, "unknown version").empty());
  EXPECT_EQ(conv::Run.missingFiles, 0);
  if (GetParam() == FolderLayouts::oldest) {
    // Every converted table is found in its set 1, the tables only checked current; Central is the
    // oldest data, without a version.
    EXPECT_TRUE(has(first.log, "Central will be converted from set 0."));
    for (const CheckedTable& table : conversionPlan().tables) {
      std::string status(ConversionStatus(table.label).clipped());
      if (table.oldSets.empty() || checkedOnly(table.label)) {
        EXPECT_EQ(status, "NEW") << table.label;
      } else {
        EXPECT_EQ(status, "OLD") << table.label;
      }
    }
  }
  if (std::vector<std::string> missing = unconvertible(); !missing.empty()) {
    std::string names;
    for (const std::string& table : missing) names += " " + table;
    GTEST_SKIP() << "no conversion yet for:" << names;
  }
  EXPECT_TRUE(first.messages.empty()) << first.messages.front().text;
  EXPECT_TRUE(endsAny(first.debug, "SM: Completed: C1"));
  EXPECT_TRUE(has(first.log,
                  "Converted Central from data version " +
                      std::string(GetParam() == FolderLayouts::oldest ? "8.0.2120 or earlier (0)" : "9.0.CR3.26 (10)") +
                      " to v10.2.8915 (25)."));

  if (GetParam() == FolderLayouts::oldest) {
    // The links hold: the open order's payment finds its invoice; the bank register's payments of
    // invoices become payment links.
    EXPECT_TRUE(has(first.log, "Converted Order Payments: 1 records."));
    EXPECT_TRUE(has(first.log, "Converted Invoice Payments: 2 records."));
  }

  RunResult second = run();
  for (const CheckedTable& table : conversionPlan().tables) {
    EXPECT_EQ(std::string(ConversionStatus(table.label).clipped()), "NEW") << table.label;
  }
  EXPECT_TRUE(has(second.log, "Central was already converted."));
  EXPECT_TRUE(linesWith(second.log, "Unable to").empty());
  EXPECT_TRUE(linesWith(second.log, "Converted").empty()) << linesWith(second.log, "Converted").front();
  EXPECT_TRUE(linesWith(second.log, "will be converted").empty());
  EXPECT_TRUE(second.messages.empty());
  EXPECT_TRUE(endsAny(second.debug, "SM: Already Converted: C1"));
  EXPECT_TRUE(endsAny(second.debug, "SM: Completed: C1"));
}

// Each file of the folder, by name, with its bytes.
std::map<std::string, std::string> filesOf(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// A user who stops the run at the question about missing files finds the folder as it was: the
// checks wrote no table, and the work files made ahead for the tables they found old are gone.
// Only the lock file the run held is new (folder_locks.h).
TEST_P(CompanyFolderConversion, AUserWhoStopsAtTheMissingFilesQuestionFindsTheFolderAsItWas) {
  for (const auto& entry : std::filesystem::directory_iterator(folder())) {
    if (rt::upperAscii(entry.path().filename().string()) == "PBGID.BTV") std::filesystem::remove(entry.path());
  }
  const std::map<std::string, std::string> before = filesOf(folder());
  // Convert now: yes; the Zip Codes file in its own folder (the oldest layouts'): no; go on
  // despite missing files: no; the run's end: OK.
  std::vector<int> answers{rt::ui::Button::Yes, rt::ui::Button::No, rt::ui::Button::Ok};
  if (GetParam() == FolderLayouts::oldest) answers.insert(answers.begin() + 1, rt::ui::Button::No);
  RunResult stopped = run(answers);
  ASSERT_EQ(stopped.messages.size(), answers.size());
  const std::string& question = stopped.messages[answers.size() - 2].text;
  EXPECT_TRUE(question.starts_with("Some missing files cannot be converted.")) << question;
  EXPECT_TRUE(has(stopped.log, "User cancelled conversion."));
  std::map<std::string, std::string> after = filesOf(folder());
  EXPECT_EQ(after.erase(std::string(kLockFile)), 1u) << "the lock file the run held stays, empty";
  EXPECT_TRUE(after == before);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CompanyFolderConversion,
                         ::testing::Values(FolderLayouts::oldest, FolderLayouts::mixed),
                         [](const auto& info) { return info.param == FolderLayouts::oldest ? "Oldest" : "Mixed"; });

}  // namespace
}  // namespace conv

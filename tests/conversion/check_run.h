// A silent `merlu` run on company C1 (folder DATA\C1 on drive O) whose plan names the tables a
// test gives, with the table checks and the Central upgrade hooked as the program has them; the
// log, the statuses, the debug lines and Central's records as the run left them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "conversion/central_table.h"
#include "conversion/central_upgrade.h"
#include "conversion/conversion_run.h"
#include "conversion/table_checks.h"
#include "conversion/tables/conversion_names.h"
#include "runtime/data/table.h"
#include "tests/conversion/conversion_test_support.h"
#include "tests/support/stored_records.h"

namespace convtest {

inline const LocationRecord kCheckedCompany = fixture::company("C1", "Demo Company", "O:\\DATA\\C1");

// The declaration opening the file at `path`, whatever name variable it is bound to.
inline rt::TableDecl at(rt::TableDecl decl, const std::filesystem::path& path) {
  static std::set<std::string> names;  // the declarations' names outlive them
  decl.file = *names.insert(path.string()).first;
  decl.nameVariable = nullptr;
  return decl;
}

struct CheckRun : ::testing::Test {
  shelltest::Installation installation;
  rt::DebugOutputCapture output;

  CheckRun() {
    resetConverter({"C1", "EXIT", "SILENT"});
    converterInstallation(installation.build(), std::span<const LocationRecord>(&kCheckedCompany, 1));
  }

  // The run's plan: these tables, the checks and the upgrade.
  static void plan(std::vector<conv::CheckedTable> tables) {
    conv::ConversionPlan& plan = conv::conversionPlan();
    plan.tables = std::move(tables);
    plan.checkAllFiles = conv::checks::CheckAllFiles;
    plan.convertCentral = conv::central::ConvertCentral;
  }

  std::filesystem::path folder() const { return installation.folder() / "DATA/C1"; }

  // An empty table file made by `decl` (in the company folder unless `file` says otherwise).
  void table(const rt::TableDecl& decl, std::string_view file) {
    rt::TableDecl placed =
        at(decl, installation.build().path(file.find('\\') == std::string_view::npos ? "DATA\\C1\\" + std::string(file)
                                                                                     : std::string(file)));
    std::vector<std::byte> record(decl.layout->size);
    rt::Table made(placed, record.data(), record.size());
    made.create();
    ASSERT_EQ(rt::errorCode(), 0) << file;
  }

  // The silent run, answering in turn the message boxes it shows.
  void run(std::vector<int> answers = {}) {
    rt::ui::Headless ui(shelltest::onPress(merlu()));
    for (int answer : answers) ui.answerMessage(answer);
    ui.press("?Go");
    shown = ui.messages();
  }

  // The newest log.
  std::vector<std::string> log() const {
    std::vector<std::filesystem::path> logs = logsIn(folder());
    std::sort(logs.begin(), logs.end());
    return logs.empty() ? std::vector<std::string>{} : fileLines(logs.back());
  }
  bool logHas(std::string_view line) const {
    std::vector<std::string> lines = log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The lines the checks wrote: after the header and the data version's line, up to the 60 dashes.
  std::vector<std::string> checkLines() const {
    std::vector<std::string> lines = log();
    auto start = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("Converting to program version");
    });
    auto dashes = std::find(lines.begin(), lines.end(), std::string(60, '-'));
    if (start == lines.end() || dashes == lines.end() || dashes < start + 2) return {};
    start += 2;
    if (start < dashes && start->starts_with("Central ")) ++start;
    return std::vector<std::string>(start, dashes);
  }
  bool debugHas(std::string_view ending) const {
    for (const std::string& line : output.lines()) {
      if (line.ends_with(ending)) return true;
    }
    return false;
  }
  static std::string status(std::string_view label) { return std::string(conv::ConversionStatus(label).clipped()); }

  std::vector<rt::ui::ShownMessage> shown;
};

}  // namespace convtest

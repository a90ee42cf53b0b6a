// A scratch installation with one company C1 (folder O:\DATA\C1) on which `merlu` runs, silent
// from its command line, the conversions given: their old files are written first, their tables
// given the statuses that name their sets, and the converted files are read back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "conversion/conversion_plan.h"
#include "conversion/conversion_run.h"
#include "conversion/converters/conversion.h"
#include "conversion/converters/conversion_registry.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "tests/conversion/conversion_test_support.h"
#include "tools/fixture/generated_records.h"

namespace convtest {

// An old record with its memo (empty when the old set has none).
struct OldRecord {
  std::vector<std::byte> bytes;
  std::string memo;
};

// The records generated for an old set: `count` of them, memos filling their whole size.
inline std::vector<OldRecord> generatedRecords(const rt::TableDecl& old, int count) {
  std::vector<OldRecord> records;
  for (int r = 0; r < count; ++r) {
    records.push_back(
        {fixture::generatedRecord(*old.layout, r), old.memoSize != 0 ? fixture::generatedMemo(old.memoSize, r) : ""});
  }
  return records;
}

// The declaration `decl` opening the file `file` itself (which must outlive it), with its own
// owner password.
inline rt::TableDecl atFile(const rt::TableDecl& decl, const std::string& file) {
  rt::TableDecl at = decl;
  at.nameVariable = nullptr;
  at.file = file;
  return at;
}

class ConversionInstallation {
 public:
  static constexpr std::string_view kCompanyFolder = "DATA/C1";

  ConversionInstallation() {
    resetConverter({"C1", "EXIT", "SILENT"});
    const LocationRecord company = fixture::company("C1", "Demo Company", "O:\\DATA\\C1");
    converterInstallation(installation_.build(), std::span<const LocationRecord>(&company, 1));
  }

  std::filesystem::path folder() const { return installation_.folder() / kCompanyFolder; }
  std::string fileOf(std::string_view name) const { return (folder() / std::string(name)).string(); }

  // The old set's file of `row` holding `records` in this order.
  void writeOld(const conv::Conversion& row, const std::vector<OldRecord>& records) {
    std::vector<std::byte> bytes;
    std::vector<std::string> memos;
    for (const OldRecord& record : records) {
      bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
      memos.push_back(record.memo);
    }
    installation_.build().table(*row.from, "DATA\\C1\\" + std::string(row.from->file), bytes, memos);
  }

  // A table in its current layout beside the converted ones (a look-up), holding `records`.
  template <class Record>
  void writeTable(const rt::TableDecl& decl, const std::vector<Record>& records) {
    installation_.build().table(decl, "DATA\\C1\\" + std::string(decl.file), std::span<const Record>(records));
  }

  // Runs `merlu` over the company with each row's table in the row's old set, answering the message
  // boxes with `answers` in turn and then "No" to a closing question; answers the messages the run
  // showed.
  std::vector<rt::ui::ShownMessage> run(const std::vector<const conv::Conversion*>& rows,
                                        const std::vector<int>& answers = {}) {
    resetConverter({"C1", "EXIT", "SILENT"});
    conv::registerConversions();
    conv::conversionPlan().checkAllFiles = [rows] {
      for (const conv::Conversion* row : rows) {
        conv::ConversionStatus(row->to->label) = row->set == 1 ? "OLD" : "OLD_" + std::to_string(row->set);
      }
      return std::uint8_t{0};
    };
    // Keyed files (each open derives its key) make a run of many tables slow in a sanitizer build.
    rt::ui::Headless ui(shelltest::onPress(merlu()), std::chrono::minutes(5));
    for (int answer : answers) ui.answerMessage(answer);
    ui.answerMessage(rt::ui::Button::No);
    ui.press("?Go");
    return ui.messages();
  }

  std::vector<std::string> log() const {
    std::vector<std::filesystem::path> logs = logsIn(folder());
    return logs.size() == 1 ? fileLines(logs[0]) : std::vector<std::string>{};
  }
  bool logHas(std::string_view line) const {
    std::vector<std::string> lines = log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // The records of the row's table file as its current declaration opens it, in physical order;
  // the error of the open when it fails.
  std::vector<std::vector<std::byte>> converted(const conv::Conversion& row, int* openError = nullptr) const {
    const std::string file = fileOf(row.to->file);
    rt::TableDecl decl = atFile(*row.to, file);
    std::vector<std::byte> buffer(decl.layout->size);
    rt::Table table(decl, buffer.data(), buffer.size());
    table.open(rt::accessReadWriteDenyWrite);
    if (openError != nullptr) *openError = rt::errorCode();
    std::vector<std::vector<std::byte>> records;
    if (rt::errorCode() != 0) return records;
    table.set();
    for (table.next(); rt::errorCode() == 0; table.next()) records.push_back(buffer);
    table.close();
    return records;
  }

 private:
  shelltest::Installation installation_;
};

// A field's value as a user reads it: numbers in plain digits, texts without trailing blanks.
inline std::string shown(const rt::FieldInfo& field, const std::byte* record, std::uint32_t element = 0) {
  std::string text = rt::FieldRef(field, const_cast<std::byte*>(record), element).get().asText();
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace convtest

// Helpers for the dictionary windows' tests: a scratch installation holding the dictionary
// tables, records made in one line, and what a table holds on disk, read by a table of its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "reports/designer/kerdf_table.h"
#include "reports/dictionary/kerfl_table.h"
#include "reports/dictionary/kerfs_table.h"
#include "reports/dictionary/kerft_table.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/ui/headless.h"
#include "tests/shell/shell_test_support.h"

namespace dicttest {

inline KErftRecord fileType(std::int32_t id, std::string_view type, std::string_view name) {
  KErftRecord r;
  r.SysID = id;
  r.Type = type;
  r.FileType = name;
  return r;
}

inline KErfsRecord section(std::int32_t id, std::int32_t fileType, std::string_view name) {
  KErfsRecord r;
  r.SysID = id;
  r.RFT_SysID = fileType;
  r.SectionName = name;
  return r;
}

inline KErflRecord fieldRecord(std::int32_t id, std::int32_t fileType, std::int32_t sectionId, std::int32_t sequence,
                               std::string_view name, std::int32_t number = 0) {
  KErflRecord r;
  r.SysID = id;
  r.RFT_SysID = fileType;
  r.RFS_SysID = sectionId;
  r.Sequence = sequence;
  r.FieldName = name;
  r.FieldNumber = number;
  return r;
}

inline KErdfRecord format(std::int32_t id, std::int32_t fileType, std::string_view name) {
  KErdfRecord r;
  r.SysID = id;
  r.RFT_SysID = fileType;
  r.ReportName = name;
  return r;
}

// Every record of a table file in its primary key's order.
template <class Record>
std::vector<Record> stored(const rt::TableDecl& decl, const rt::KeyDecl& primary) {
  Record record;
  rt::Table table(decl, record);
  table.open();
  std::vector<Record> records;
  table.set(primary);
  for (table.next(); rt::errorCode() == 0; table.next()) records.push_back(record);
  return records;
}

// A scratch installation, the current directory while it lives, holding the four dictionary
// and format tables with the given records.
class Dictionary {
 public:
  Dictionary(std::span<const KErftRecord> types, std::span<const KErfsRecord> sections = {},
             std::span<const KErflRecord> fields = {}, std::span<const KErdfRecord> formats = {}) {
    installation_.build()
        .table(KErftDecl, "KERFT.BTV", types)
        .table(KErfsDecl, "KERFS.BTV", sections)
        .table(KErflDecl, "KERFL.BTV", fields)
        .table(KErdfDecl, "KERDF.BTV", formats);
  }
  const std::filesystem::path& folder() const { return installation_.folder(); }

 private:
  shelltest::Installation installation_;
};

// The first cell of each row of a list: the ids shown.
inline std::vector<std::string> firstColumn(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> cells;
  for (const auto& row : rows) cells.push_back(row.empty() ? "" : std::string(rt::trim(row[0])));
  return cells;
}

}  // namespace dicttest

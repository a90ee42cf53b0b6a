// Helpers for the dictionary windows' tests: a scratch installation holding the dictionary and
// format tables, records made in one line, what a table holds on disk, and the ids a list shows.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "runtime/base/text.h"
#include "runtime/ui/headless.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/report_records.h"
#include "tests/support/stored_records.h"

namespace dicttest {

using fixture::fieldRecord;
using fixture::fileType;
using fixture::format;
using fixture::section;
using fixture::stored;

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

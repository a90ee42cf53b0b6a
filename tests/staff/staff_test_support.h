// Helpers for the staff browser's tests: a scratch installation holding the two staff tables,
// records made in one line, and what a table holds on disk.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/text.h"
#include "runtime/ui/headless.h"
#include "staff/tables/kests_table.h"
#include "staff/tables/kestt_table.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/stored_records.h"

namespace stafftest {

inline KEsttRecord staffMember(std::int32_t id, std::string_view code, std::string_view name = {},
                               std::string_view zip = {}, std::int32_t distance = 0) {
  KEsttRecord record;
  record.SYSID = id;
  record.STAFFCODE = code;
  record.NAME = name;
  record.ZIP = zip;
  record.DISTANCE = distance;
  return record;
}

inline KEstsRecord scheduleEntry(std::int32_t id, std::string_view code, std::int32_t date, std::string_view ampm) {
  KEstsRecord record;
  record.SYSID = id;
  record.STAFFCODE = code;
  record.INSTALLDATE = date;
  record.AMPM = ampm;
  return record;
}

// A scratch installation, the current directory while it lives, holding KESTT.BTV and KESTS.BTV
// with the given records.
class StaffTables {
 public:
  explicit StaffTables(std::span<const KEsttRecord> staff = {}, std::span<const KEstsRecord> schedule = {}) {
    installation_.build().table(KEsttDecl, "KESTT.BTV", staff).table(KEstsDecl, "KESTS.BTV", schedule);
  }
  fixture::InstallationBuilder& build() { return installation_.build(); }
  const std::filesystem::path& folder() const { return installation_.folder(); }

 private:
  shelltest::Installation installation_;
};

inline std::vector<KEsttRecord> storedStaff() { return fixture::stored<KEsttRecord>(KEsttDecl, STT_BySysID); }
inline std::vector<KEstsRecord> storedSchedule() { return fixture::stored<KEstsRecord>(KEstsDecl, STS_BySysID); }

// The trimmed cell `column` of the highlighted row of a list.
inline std::string highlighted(const rt::ui::HeadlessWindow& w, std::string_view list, std::size_t column = 0) {
  int row = w.choice(list);
  auto rows = w.rows(list);
  if (row < 1 || row > static_cast<int>(rows.size())) return "";
  return std::string(rt::trim(rows[static_cast<std::size_t>(row - 1)][column]));
}

}  // namespace stafftest

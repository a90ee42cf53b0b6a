// Helpers for the report designer's window tests: a scratch installation holding the dictionary,
// format and control tables, control records made in one line, and what KErcf holds on disk.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/tables/kercf_table.h"
#include "tests/reports/dictionary/dictionary_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/kill_at_file_call.h"
#include "tests/support/patience.h"

namespace designtest {

// A scratch installation, the current directory while it lives, with the five report tables.
class Reports {
 public:
  Reports(std::span<const KErftRecord> types, std::span<const KErfsRecord> sections,
          std::span<const KErflRecord> fields, std::span<const KErdfRecord> formats,
          std::span<const KErcfRecord> controls) {
    installation_.build()
        .table(KErftDecl, "KERFT.BTV", types)
        .table(KErfsDecl, "KERFS.BTV", sections)
        .table(KErflDecl, "KERFL.BTV", fields)
        .table(KErdfDecl, "KERDF.BTV", formats)
        .table(KErcfDecl, "KERCF.BTV", controls);
  }

 private:
  shelltest::Installation installation_;
};

// A control of format `report` at (x, y) thousandths of an inch from its parent.
inline KErcfRecord control(std::int32_t id, std::int32_t parent, std::int32_t report, std::string_view name,
                           std::int32_t x, std::int32_t y, std::string_view level = "F") {
  KErcfRecord r;
  r.SysID = id;
  r.ParentSysid = parent;
  r.RDF_SysID = report;
  r.FieldName = name;
  r.Level = level;
  r.FieldType = "Variable";
  r.XPOS = x;
  r.YPOS = y;
  r.WIDTH = 1500;
  r.HEIGHT = 300;
  r.FONTSIZE = 10;
  r.FIELDPICTURE = "@s20";
  return r;
}

inline KErdfRecord page(std::int32_t id, std::int32_t fileType, std::string_view name, std::int32_t width = 8500,
                        std::int32_t height = 11000, std::int32_t font = 10) {
  KErdfRecord r = fixture::format(id, fileType, name);
  r.PAGEWIDTH = width;
  r.PAGEHEIGHT = height;
  r.FONTSIZE = font;
  r.TYPEFACE = "Arial";
  return r;
}

inline std::vector<KErcfRecord> storedControls() { return fixture::stored<KErcfRecord>(KErcfDecl, RCF_K__); }

// The controls of one report, as "id parent x,y" texts in Sys ID order.
inline std::vector<std::string> controlsOf(std::int32_t report) {
  std::vector<std::string> shown;
  for (const KErcfRecord& r : storedControls()) {
    if (r.RDF_SysID != report) continue;
    shown.push_back(std::to_string(r.SysID) + " " + std::to_string(r.ParentSysid) + " " + std::to_string(r.XPOS) + "," +
                    std::to_string(r.YPOS));
  }
  return shown;
}

inline std::vector<KErdfRecord> storedFormats() { return fixture::stored<KErdfRecord>(KErdfDecl, RDF_K__); }

// The report tables as they are now, put back in place of whatever a killed station left.
class KeptTables {
 public:
  KeptTables() {
    for (const char* file : kFiles) std::filesystem::copy_file(file, std::string(file) + ".kept");
  }
  void putBack() const {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      std::string name = entry.path().filename().string();
      if (name.starts_with("KER") && !name.ends_with(".kept")) std::filesystem::remove(entry.path());
      if (name.ends_with(".drops")) std::filesystem::remove(entry.path());
    }
    for (const char* file : kFiles) std::filesystem::copy_file(std::string(file) + ".kept", file);
  }

 private:
  static constexpr const char* kFiles[] = {"KERFT.BTV", "KERFS.BTV", "KERFL.BTV", "KERDF.BTV", "KERCF.BTV"};
};

// Runs `station` in a process of its own that is killed at its n-th call that changes a file once it
// calls `armed` (0: never; it then notes how many writes it made); answers that count, or -1 when
// it was killed.
inline long killedAtWrite(long n, const std::function<void(const std::function<void()>& armed)>& station) {
  fixture::ChildProcess child([n, &station](const std::function<void()>&) {
    std::optional<fixture::KillAtFileCall> kill;
    station([&] { kill.emplace(n); });
    std::ofstream("writes.count") << fixture::KillAtFileCall::counted();
    return 0;
  });
  if (child.wait() != 0) return -1;
  long writes = 0;
  std::ifstream("writes.count") >> writes;
  std::filesystem::remove("writes.count");
  return writes;
}

// The writes at which a station that makes `writes` of them is killed: the first few, spread
// over the rest, and the last few.
inline std::vector<long> killPoints(long writes) {
  std::vector<long> points;
  for (long n = 1; n <= writes; ++n) {
    if (n <= 3 || n > writes - 3 || n % std::max(1L, writes / 8) == 0) points.push_back(n);
  }
  return points;
}

}  // namespace designtest

// Helpers for the report editor's tests: a scratch installation with the dictionary and report
// tables, controls made in one line, what the report tables hold, and the page window's drawn
// controls as a user sees them.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/tables/kercf_table.h"
#include "runtime/base/text.h"
#include "runtime/ui/headless.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/report_records.h"
#include "tests/support/stored_records.h"

namespace editortest {

using fixture::fieldRecord;
using fixture::fileType;
using fixture::format;
using fixture::section;
using fixture::stored;

inline KErcfRecord control(std::int32_t id, std::int32_t parent, std::int32_t report, std::string_view level,
                           std::int32_t x = 0, std::int32_t y = 0, std::int32_t width = 1000, std::int32_t height = 200,
                           std::string_view pageType = "1FIL", std::string_view name = "") {
  KErcfRecord r;
  r.SysID = id;
  r.ParentSysid = parent;
  r.RDF_SysID = report;
  r.Level = level;
  r.XPOS = x;
  r.YPOS = y;
  r.WIDTH = width;
  r.HEIGHT = height;
  r.PAGETYPE = pageType;
  r.FieldName = name.empty() ? "Control " + std::to_string(id) : std::string(name);
  r.FieldType = level == "F" ? "Constant" : level == "G" ? "Group" : "Other";
  return r;
}

// A page of letter size with margins of 1000 all round.
inline KErdfRecord letter(std::int32_t id, std::int32_t fileType, std::string_view name, std::string_view code = "R1") {
  KErdfRecord r = fixture::format(id, fileType, name);
  r.RDFCode = code;
  r.PAGEHEIGHT = 11000;
  r.PAGEWIDTH = 8500;
  r.TOPMARGIN = r.BOTTOMMARGIN = r.LEFTMARGIN = r.RIGHTMARGIN = 1000;
  return r;
}

// A scratch installation, the current directory while it lives, with the report tables; the user
// event of the editor's windows as the frame sets it.
class Reports {
 public:
  Reports(std::span<const KErftRecord> types, std::span<const KErdfRecord> formats,
          std::span<const KErcfRecord> controls = {}, std::span<const KErfsRecord> sections = {},
          std::span<const KErflRecord> fields = {}) {
    installation_.build()
        .table(KErftDecl, "KERFT.BTV", types)
        .table(KErfsDecl, "KERFS.BTV", sections)
        .table(KErflDecl, "KERFL.BTV", fields)
        .table(KErdfDecl, "KERDF.BTV", formats)
        .table(KErcfDecl, "KERCF.BTV", controls);
    MEM.TCEVENT = 1279;
  }
  const std::filesystem::path& folder() const { return installation_.folder(); }

 private:
  shelltest::Installation installation_;
};

// Runs SQL on a table file behind the run-time's back (a trigger that makes writes fail).
inline void alterFile(const char* file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file, &db);
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  std::string text = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(text);
}

// The page window: the first window of the run.
inline rt::ui::HeadlessWindow pageWindow(const rt::ui::Headless& ui) {
  return rt::ui::HeadlessWindow(const_cast<rt::ui::Headless&>(ui), ui.windows().at(0).id);
}

// Chooses the row showing `text` in the tree list "?List", opening its closed rows one after the
// other until it shows, as a user looks for it.
inline void chooseRow(rt::ui::HeadlessWindow w, std::string_view text) {
  for (;;) {
    auto rows = w.rows("?List");
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rt::trim(rows[i].at(0)) == text) return w.choose("?List", static_cast<int>(i + 1));
    }
    std::vector<rt::ui::ListRow> shown = w.control("?List").rows;
    auto closed = std::find_if(shown.begin(), shown.end(), [](const rt::ui::ListRow& r) { return r.level < 0; });
    if (closed == shown.end()) throw std::runtime_error("no row " + std::string(text));
    w.expand("?List", static_cast<int>(closed - shown.begin()) + 1);
  }
}

// The use name of the page's drop region, where pointer events and drops land.
inline constexpr std::string_view kPageRegion = "?PageRegion";

// The controls created at run time on a window (page controls and report controls), in order.
inline std::vector<rt::ui::ControlState> createdControls(const rt::ui::HeadlessWindow& w) {
  std::vector<rt::ui::ControlState> created;
  for (const rt::ui::ControlState& c : w.state().controls) {
    if (c.use.empty() || c.use == kPageRegion) created.push_back(c);
  }
  return created;
}

// The created control showing `text`; a default state when none does.
inline rt::ui::ControlState drawn(const rt::ui::HeadlessWindow& w, std::string_view text) {
  for (const rt::ui::ControlState& c : createdControls(w)) {
    if (c.text == text) return c;
  }
  return {};
}

// Where the created control showing `text` is drawn on the page.
inline rt::ui::Point placeOf(const rt::ui::HeadlessWindow& page, std::string_view text) {
  rt::ui::ControlState c = drawn(page, text);
  return {c.at.x, c.at.y};
}

// The one source type "ORD" ("Orders") of most tests.
inline const KErftRecord kOrderTypes[] = {fileType(1, "ORD", "Orders")};

// The controls KErcf holds, in Sys ID order.
inline std::vector<KErcfRecord> storedControls() { return stored<KErcfRecord>(KErcfDecl, RCF_K__); }

// The control of that name among `all`; null when there is none.
inline const KErcfRecord* storedNamed(const std::vector<KErcfRecord>& all, std::string_view name) {
  for (const KErcfRecord& r : all) {
    if (r.FieldName.clipped() == name) return &r;
  }
  return nullptr;
}

// Opens the first report of the first source type through "Select a Report".
inline void openFirstReport(rt::ui::Headless& ui) {
  rt::ui::HeadlessWindow picker = ui.window("Select a Report");
  picker.expand("?List", 1);
  picker.choose("?List", 2);
  picker.press("?Select");
}

}  // namespace editortest

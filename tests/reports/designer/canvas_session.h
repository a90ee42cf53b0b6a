// The fixtures of the page canvas tests: the report tables they install (file types, sections,
// fields, formats 5 to 7 and their controls), one user's canvas driven through the headless front,
// and what another station changes meanwhile.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "reports/designer/rdf_tu_gdi.h"
#include "reports/launcher/dummy_open.h"
#include "reports/tables/drop_log.h"
#include "runtime/data/errors.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "suite/varnix32/kelvo_table.h"
#include "tests/reports/designer/designer_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/disk_full.h"
#include "tests/support/files_made.h"

namespace canvastest {

using namespace rt::ui;
using designtest::control;
using designtest::controlsOf;
using Texts = std::vector<std::string>;

const KErftRecord kTypes[] = {fixture::fileType(1, "ORD", "Orders"), fixture::fileType(2, "INV", "Invoices")};
const KErfsRecord kSections[] = {fixture::section(10, 1, "Header"), fixture::section(11, 1, "Lines")};
inline KErflRecord pictured(KErflRecord r, std::string_view picture) {
  r.FieldPicture = picture;
  return r;
}
const KErflRecord kFields[] = {pictured(fixture::fieldRecord(100, 1, 10, 1, "Customer", 7), "@s20"),
                               pictured(fixture::fieldRecord(101, 1, 10, 2, "Amount", 8), "@n_5"),
                               pictured(fixture::fieldRecord(102, 1, 10, 3, "Rate", 9), "@e12.4")};
const std::string kLongName = "Total of the invoice as printed below it";  // 40 characters
const KErdfRecord kFormats[] = {designtest::page(5, 1, "Invoice"), designtest::page(6, 1, "Other"),
                                designtest::page(7, 1, "Blank page", 0, 0, 0)};

inline KErcfRecord flagged(KErcfRecord r) {
  r.MULTILINEFIELD = 1;
  r.VERTICALTEXTBOXSPACER = 1;
  return r;
}

// Report 5: body 20 holding 21 holding 22 (three deep), a top-level 23, an orphan 24 whose
// parent is missing, and 26 standing on 27, which has the higher Sys ID. Report 6: one control.
const KErcfRecord kControls[] = {
    control(20, 20, 5, "Body", 500, 1000, "B"),    flagged(control(21, 20, 5, "Group", 1000, 1000, "G")),
    control(22, 21, 5, "Deep", 500, 500),          control(23, 23, 5, kLongName, 4000, 8000),
    control(24, 99, 5, "Orphan", 100, 100),        control(26, 27, 5, "Late child", 200, 200),
    control(27, 27, 5, "Late parent", 6000, 2000), control(30, 30, 6, "Elsewhere", 100, 100)};

// The base font size the windows are scaled to while it lives ("" leaves them as described).
struct BaseFont {
  explicit BaseFont(std::string_view size) { KEL.BaseFontSize = size; }
  ~BaseFont() { KEL.BaseFontSize = ""; }
};

// The report tables of these tests, a scratch installation, and the base font the windows take.
struct InstalledReports {
  explicit InstalledReports(std::string_view baseFont) : font(baseFont) {}

  designtest::Reports reports{kTypes, kSections, kFields, kFormats, kControls};
  BaseFont font;  // after the installation, which resets the settings
};

// One user's canvas on the installation in the current directory.
struct CanvasUser {
  Headless ui{RDFtuGDI, fixture::patience()};  // a canvas of 3000 controls loads slowly under the sanitizers

  // Picks report `id` of file type 1 in "Select a Report".
  void pick(int id) {
    HeadlessWindow select = ui.window("Select a Report");
    select.expand("?RELTREE", 2);
    auto rows = select.rows("?RELTREE");
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r][0].starts_with(std::to_string(id) + " ")) select.choose("?RELTREE", static_cast<int>(r) + 1);
    }
    select.press("?SELECT");
  }
  HeadlessWindow canvas() const { return ui.window(canvasTitle()); }
  std::string canvasTitle() const {
    for (const WindowState& w : ui.windows()) {
      if (w.props.caption.starts_with("User Defined Report Designer")) return w.props.caption;
    }
    return "";
  }
  Rect region() const { return canvas().control("?REGION1").at; }
  // The texts drawn on the page, "text@x,y" in region units, in drawing order.
  Texts drawn() const {
    Texts texts;
    Rect r = region();
    for (const ControlState& c : canvas().state().controls) {
      if (c.number <= 50000) continue;
      texts.push_back(c.text + "@" + std::to_string(c.at.x - r.x) + "," + std::to_string(c.at.y - r.y));
    }
    return texts;
  }
  Point onPage(int x, int y) const { return {region().x + x, region().y + y}; }
  // Where the page shows the control named `name`, in region units.
  Point placeOf(std::string_view name) const {
    Rect r = region();
    for (const ControlState& c : canvas().state().controls) {
      if (c.number > 50000 && c.text == name) return {c.at.x - r.x, c.at.y - r.y};
    }
    ADD_FAILURE() << name << " is not on the page";
    return {};
  }
  // Drags the control named `name`, pressed 2,2 into it, so that its corner lands at (x, y).
  void moveTo(std::string_view name, int x, int y) {
    Point at = placeOf(name);
    canvas().clickAt("?REGION1", onPage(at.x + 2, at.y + 2));
    canvas().drag("?REGION1", canvas(), "?REGION1", onPage(x + 2, y + 2));
  }
  // Saves, then reads the report again from the table.
  void saveAndReopen(int id) {
    canvas().press("?BUTTON1");
    canvas().press("?OPENBUTTON");
    pick(id);
  }
  // Drops field row `row` of the field list at (x, y) on the page, the list's first section
  // opened first, as a user opens it to reach its fields.
  void drop(int row, int x, int y) {
    if (canvas().control("?LIST1").rows[0].level < 0) canvas().expand("?LIST1", 1);
    canvas().choose("?LIST1", row);
    canvas().drag("?LIST1", canvas(), "?REGION1", onPage(x, y));
  }
  // Save As under the name `name`; the canvas then shows the new report.
  void saveAs(std::string_view name) {
    canvas().press("?BUTTON5");
    HeadlessWindow form = ui.window("Record Will Be Added");
    form.type("?RDF:REPORTNAME", name);
    form.press("?OK");
  }
};

// One user's session of the canvas on a scratch installation of its own.
struct CanvasSession : InstalledReports, CanvasUser {
  explicit CanvasSession(std::string_view baseFont = "") : InstalledReports(baseFont) {}
};

// Another station renames control `id` and marks it multi-line, a flag the canvas holds nothing of.
inline void changeElsewhere(std::int32_t id, std::string_view name) {
  KErcfRecord record;
  rt::Table table(KErcfDecl, record);
  table.open();
  record.SysID = id;
  table.get(RCF_K__);
  record.FieldName = name;
  record.MULTILINEFIELD = 1;
  table.put();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
}

inline KErcfRecord storedControl(std::int32_t id) {
  for (const KErcfRecord& r : designtest::storedControls()) {
    if (r.SysID == id) return r;
  }
  ADD_FAILURE() << "no control " << id;
  return {};
}

struct Canvas : CanvasSession, ::testing::Test {
  explicit Canvas(std::string_view baseFont = "") : CanvasSession(baseFont) {}
};

}  // namespace canvastest

// The page canvas "User Defined Report Designer" as a user works it: a report chosen in "Select a
// Report" drawn at its places, fields dropped from the field list, moved and edited through
// "Field Properties", and saved, saved as a new report or cancelled, with what lands in KErcf.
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

namespace {

using namespace rt::ui;
using designtest::control;
using designtest::controlsOf;
using Texts = std::vector<std::string>;

const KErftRecord kTypes[] = {fixture::fileType(1, "ORD", "Orders"), fixture::fileType(2, "INV", "Invoices")};
const KErfsRecord kSections[] = {fixture::section(10, 1, "Header"), fixture::section(11, 1, "Lines")};
KErflRecord pictured(KErflRecord r, std::string_view picture) {
  r.FieldPicture = picture;
  return r;
}
const KErflRecord kFields[] = {pictured(fixture::fieldRecord(100, 1, 10, 1, "Customer", 7), "@s20"),
                               pictured(fixture::fieldRecord(101, 1, 10, 2, "Amount", 8), "@n_5"),
                               pictured(fixture::fieldRecord(102, 1, 10, 3, "Rate", 9), "@e12.4")};
const std::string kLongName = "Total of the invoice as printed below it";  // 40 characters
const KErdfRecord kFormats[] = {designtest::page(5, 1, "Invoice"), designtest::page(6, 1, "Other"),
                                designtest::page(7, 1, "Blank page", 0, 0, 0)};

KErcfRecord flagged(KErcfRecord r) {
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
void changeElsewhere(std::int32_t id, std::string_view name) {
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

KErcfRecord storedControl(std::int32_t id) {
  for (const KErcfRecord& r : designtest::storedControls()) {
    if (r.SysID == id) return r;
  }
  ADD_FAILURE() << "no control " << id;
  return {};
}

struct Canvas : CanvasSession, ::testing::Test {
  explicit Canvas(std::string_view baseFont = "") : CanvasSession(baseFont) {}
};

TEST_F(Canvas, AReportIsDrawnInPreOrderAtItsPlacesBesideItsSourceTypesFields) {
  pick(5);
  EXPECT_EQ(canvasTitle(), "User Defined Report Designer - (Invoice) 5");
  ASSERT_EQ(region().width, 286);
  ASSERT_EQ(region().height, 370);
  // 500 / 8500 x 286 = 16.8 -> 17; 1000 / 11000 x 370 = 33.6 -> 34; children add their parents'.
  EXPECT_EQ(drawn(), (Texts{"Body@17,34", "Group@51,68", "Deep@68,85", kLongName + "@135,269", "Late parent@202,67",
                            "Late child@209,74"}));
  // Sections start closed, their fields hidden; a section without fields is a leaf.
  auto levelsAndNames = [&] {
    Texts texts;
    for (const ListRow& row : canvas().control("?LIST1").rows) {
      texts.push_back(std::to_string(row.level) + " " + row.cells[0].text);
    }
    return texts;
  };
  EXPECT_EQ(levelsAndNames(), (Texts{"-1 Header", "1 Lines"}));
  canvas().expand("?LIST1", 1);
  EXPECT_EQ(levelsAndNames(), (Texts{"1 Header", "2 Customer", "2 Amount", "2 Rate", "1 Lines"}));
  canvas().contract("?LIST1", 5);  // nothing below Lines: it stays a leaf
  canvas().contract("?LIST1", 1);
  EXPECT_EQ(levelsAndNames(), (Texts{"-1 Header", "1 Lines"}));
}

TEST_F(Canvas, CancelAfterThreeDropsRemovesTheThreeAndTheReportIsAsItWas) {
  pick(5);
  Texts before = controlsOf(5);
  drop(2, 10, 300);
  drop(2, 10, 320);
  drop(3, 100, 320);
  EXPECT_EQ(controlsOf(5).size(), before.size() + 3);
  auto all = designtest::storedControls();
  EXPECT_EQ(all[all.size() - 2].SysID + 1, all.back().SysID);  // consecutive Sys IDs
  EXPECT_EQ(drawn().size(), 9u);
  canvas().press("?CANCEL");
  EXPECT_EQ(controlsOf(5), before);
  EXPECT_TRUE(ui.windows().empty());
}

TEST_F(Canvas, ADroppedFieldTakesThePointerAndThePictureWidthAndSectionRowsPlaceNothing) {
  pick(5);
  drop(1, 40, 300);  // the section row
  drop(2, 40, 300);  // Customer, @s20 in the report's 10 points
  Texts shown = drawn();
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown.back(), "Customer@40,300");
  ControlState last = canvas().state().controls.back();
  EXPECT_EQ(last.at.width, 93);  // 286 / 8.5 x (20 / 7.2)
  KErcfRecord stored = designtest::storedControls().back();
  EXPECT_EQ(stored.FieldName.str(), "Customer");
  EXPECT_EQ(stored.ParentSysid, stored.SysID);
  EXPECT_EQ(stored.XPOS, 1189);  // 40 / 286 x 8500 = 1188.8
  EXPECT_EQ(stored.YPOS, 8919);  // 300 / 370 x 11000 = 8918.9
  EXPECT_EQ(stored.Level.str(), "F");
  EXPECT_EQ(stored.FieldType.str(), "Variable");
}

TEST_F(Canvas, AReportWithoutPageOrFontSizeOpensAndTakesADrop) {
  pick(7);
  EXPECT_EQ(canvasTitle(), "User Defined Report Designer - (Blank page) 7");
  drop(2, 40, 300);
  EXPECT_EQ(drawn(), (Texts{"Customer@40,300"}));
  EXPECT_EQ(canvas().state().controls.back().at.width, 93);  // as on a letter page in 10 points
  EXPECT_EQ(controlsOf(7).size(), 1u);
  auto formats = designtest::storedFormats();
  EXPECT_EQ(formats.back().PAGEWIDTH, 0);  // nothing of the letter page is stored
}

TEST_F(Canvas, SaveKeepsOrphansAndOthersAdditionsAndTouchesNoOtherReport) {
  pick(5);
  drop(2, 40, 300);
  {
    // Another window adds a control to the report meanwhile.
    KErcfRecord record = control(50, 50, 5, "Added elsewhere", 10, 10);
    rt::Table table(KErcfDecl, record);
    table.open();
    table.add();
    ASSERT_EQ(rt::errorCode(), 0);
  }
  canvas().press("?BUTTON1");
  Texts ids;
  for (const std::string& c : controlsOf(5)) ids.push_back(c.substr(0, c.find(' ')));
  EXPECT_EQ(ids, (Texts{"20", "21", "22", "23", "24", "26", "27", "31", "50"}));
  EXPECT_EQ(controlsOf(6), (Texts{"30 30 100,100"}));
  canvas().press("?CANCEL");  // nothing temporary is left to remove
  EXPECT_EQ(controlsOf(5).size(), 9u);
}

TEST_F(Canvas, AMoveIsStoredAndReopensWhereItWasShownWithItsChildren) {
  pick(5);
  canvas().clickAt("?REGION1", onPage(53, 70));  // on Group (51,68), 2,2 into it
  canvas().drag("?REGION1", canvas(), "?REGION1", onPage(102, 102));
  Texts shown = drawn();
  EXPECT_EQ(shown[1], "Group@100,100");
  EXPECT_EQ(shown[2], "Deep@68,85");  // its child stays where it is drawn
  canvas().press("?BUTTON1");
  canvas().press("?OPENBUTTON");  // the report read again from the table
  pick(5);
  shown = drawn();
  EXPECT_EQ(shown[1], "Group@100,100");
  EXPECT_EQ(shown[2], "Deep@68,85");
}

// The save reads the format in KErdf inside its transaction, to hold it, and writes KErcf alone:
// it commits that one file through its journal, with no super-journal.
TEST_F(Canvas, ASaveThatChangesOnlyKErcfCommitsThatOneFileWithoutASuperJournal) {
  pick(5);
  moveTo("Group", 100, 100);
  fixture::FilesMade made(std::filesystem::current_path());
  Texts names = made.during([&] { canvas().press("?BUTTON1"); });
  EXPECT_EQ(names, (Texts{"KERCF.BTV-journal"}));
  EXPECT_NE(storedControl(21).XPOS, 1000) << "the move was not saved";
}

TEST_F(Canvas, FieldPropertiesKeepsALongNameAndDrawsTheFieldAtItsStoredSize) {
  pick(5);
  canvas().clickAt("?REGION1", onPage(137, 271), Key::MouseRight);
  HeadlessWindow properties = ui.active();
  ASSERT_EQ(properties.title(), "Field Properties - (" + kLongName + ")");
  properties.type("?PRP:FIELDPICTURE", "@n_5");
  properties.type("?PRP:FIELDXPOS", "2000");
  properties.choose("?PRP:ALIGNMENT", 3);
  properties.press("?CLOSEPROP");
  EXPECT_EQ(drawn()[3], kLongName + "@135,269");
  EXPECT_EQ(canvas().state().controls[canvas().state().controls.size() - 3].at.width, 50);  // 1500 stored
  canvas().press("?BUTTON1");
  KErcfRecord stored = designtest::storedControls()[3];
  ASSERT_EQ(stored.SysID, 23);
  EXPECT_EQ(stored.FIELDPICTURE.str(), "@n_5");
  EXPECT_EQ(stored.XPOS, 2000);
  EXPECT_EQ(stored.ALIGNMENT.str(), "R");
  EXPECT_EQ(stored.FieldName.clipped(), kLongName);
}

TEST_F(Canvas, SaveAsCopiesEveryControlWithItsParentAndFlagsAndCancelledChangesNothing) {
  pick(5);
  canvas().press("?BUTTON5");
  ui.window("Record Will Be Added").press("?CANCEL");
  EXPECT_EQ(canvasTitle(), "User Defined Report Designer - (Invoice) 5");
  EXPECT_EQ(designtest::storedFormats().size(), 3u);
  canvas().press("?BUTTON5");
  HeadlessWindow form = ui.window("Record Will Be Added");
  form.type("?RDF:REPORTNAME", "Invoice copy");
  form.press("?OK");
  EXPECT_EQ(canvasTitle(), "User Defined Report Designer - (Invoice copy) 8");
  std::map<std::string, KErcfRecord> copies;
  for (const KErcfRecord& r : designtest::storedControls()) {
    if (r.RDF_SysID == 8) copies[r.FieldName.str()] = r;
  }
  ASSERT_EQ(copies.size(), 6u);  // the orphan is not on the canvas
  EXPECT_EQ(copies["Late child"].ParentSysid, copies["Late parent"].SysID);
  EXPECT_EQ(copies["Deep"].ParentSysid, copies["Group"].SysID);
  EXPECT_EQ(copies["Body"].ParentSysid, copies["Body"].SysID);
  EXPECT_EQ(copies["Group"].MULTILINEFIELD, 1);
  EXPECT_EQ(copies["Group"].VERTICALTEXTBOXSPACER, 1);
  EXPECT_EQ(copies["Body"].MULTILINEFIELD, 0);
  EXPECT_EQ(controlsOf(5).size(), 7u);  // the old report is as it was
}

TEST_F(Canvas, ASaveThatCannotWriteLeavesKErcfAsItWasAndTheCanvasOpen) {
  pick(5);
  drop(2, 40, 300);
  Texts before = controlsOf(5);
  KErcfRecord record;
  rt::Table other(KErcfDecl, record);
  other.open();
  rt::logout(1, {&other});  // another station holds the file
  ASSERT_EQ(rt::errorCode(), 0);
  record = control(60, 60, 5, "Held", 0, 0);
  other.add();
  ui.answerMessage(Button::Yes);  // "Save changes?"
  ui.answerMessage(Button::Ok);   // the failed save
  canvas().press("?CLOSE");
  rt::rollback();
  ASSERT_GE(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages().back().caption, "Update Operation Error");
  EXPECT_EQ(controlsOf(5), before);
  EXPECT_NE(canvasTitle(), "");  // still open, its dropped field still temporary
  canvas().press("?CANCEL");
  EXPECT_EQ(controlsOf(5).size(), before.size() - 1);
}

TEST_F(Canvas, ADropWhoseSysIdAnotherStationTookMeanwhileIsNumberedAgainAndHarmsNothing) {
  pick(5);
  Texts before = controlsOf(5);
  // Another station adds control 31 in a transaction of its own, which the drop's numbering does
  // not see, and commits it once the drop's add waits for its turn: by then 31 is taken.
  std::promise<void> added;
  std::atomic<bool> dropWaited{false};
  std::jthread station([&] {
    KErcfRecord record;
    rt::Table table(KErcfDecl, record);
    table.open();
    rt::logout(5, {&table});
    record = control(31, 31, 6, "Taken meanwhile", 10, 10);
    table.add();
    rt::ShareLock watcher;               // sees the mark of a writer waiting for the file
    watcher.acquire("KERCF.BTV", 0x40);  // read, denying nothing
    added.set_value();
    for (int i = 0; i < 5000 && !watcher.othersWaiting(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    dropWaited = watcher.othersWaiting();
    rt::commit();
  });
  added.get_future().wait();
  drop(2, 40, 300);
  station.join();
  ASSERT_TRUE(dropWaited) << "the drop's add never met the other station's";
  EXPECT_EQ(drawn().back(), "Customer@40,300");
  auto stored = designtest::storedControls();
  ASSERT_GE(stored.size(), 2u);
  const KErcfRecord& taken = stored[stored.size() - 2];
  EXPECT_EQ(taken.SysID, 31);
  EXPECT_EQ(taken.RDF_SysID, 6);
  EXPECT_EQ(taken.FieldName.clipped(), "Taken meanwhile");
  EXPECT_EQ(stored.back().SysID, 32);  // numbered again
  EXPECT_EQ(stored.back().RDF_SysID, 5);
  EXPECT_EQ(stored.back().FieldName.clipped(), "Customer");
  canvas().press("?CANCEL");  // removes the dropped control, not the other station's
  EXPECT_EQ(controlsOf(5), before);
  EXPECT_EQ(controlsOf(6), (Texts{"30 30 100,100", "31 31 10,10"}));
}

TEST_F(Canvas, ASaveWhoseWritesFailHalfwayLeavesKErcfAsItWasAndTheCanvasOpen) {
  {
    // Enough controls that the save's writes reach the pages of the file one after another.
    KErcfRecord record;
    rt::Table table(KErcfDecl, record);
    table.open();
    rt::logout(1, {&table});
    for (int id = 100; id < 300; ++id) {
      record = control(id, id, 5, "Line " + std::to_string(id), 3000, 1000 + 40 * (id - 100));
      table.add();
    }
    rt::commit();
    ASSERT_EQ(rt::errorCode(), 0);
  }
  pick(5);
  drop(2, 40, 300);
  canvas().clickAt("?REGION1", onPage(53, 70));  // Group moved
  canvas().drag("?REGION1", canvas(), "?REGION1", onPage(102, 102));
  Texts before = controlsOf(5);
  // The disk fills while the save writes: no file may grow beyond two thirds of the control file.
  // The transaction's journal keeps the first state of each page the save changes, and the save
  // writes its controls in Sys ID order over the file's pages, so the journal runs out partway
  // (at about control 160): the writes before it have reached the pages, not yet the file.
  struct stat file {};
  ASSERT_EQ(stat("KERCF.BTV", &file), 0);
  rlimit own{};
  getrlimit(RLIMIT_FSIZE, &own);
  rlimit full{static_cast<rlim_t>(file.st_size * 2 / 3), own.rlim_max};
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  ui.answerMessage(Button::Ok);
  canvas().press("?BUTTON1");
  setrlimit(RLIMIT_FSIZE, &own);
  std::signal(SIGXFSZ, previous);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().caption, "Update Operation Error");
  EXPECT_NE(ui.messages().back().text.find("KErcf"), std::string::npos);
  EXPECT_EQ(controlsOf(5), before);  // neither the move nor any other write of the save is kept
  EXPECT_EQ(drawn()[1], "Group@100,100");
  canvas().press("?CANCEL");  // the dropped control is still temporary
  EXPECT_EQ(controlsOf(5).size(), before.size() - 1);
}

// The disk fills as the save commits, once every write of the save has been taken: nothing of the
// save is kept, and the user reads that the control file could not be updated.
TEST_F(Canvas, ASaveOnADiskThatFillsAtItsCommitLeavesTheTablesAsTheyWereAndSaysSo) {
  pick(5);
  drop(2, 40, 300);
  canvas().clickAt("?REGION1", onPage(53, 70));  // Group moved
  canvas().drag("?REGION1", canvas(), "?REGION1", onPage(102, 102));
  Texts before = controlsOf(5);
  std::vector<KErdfRecord> formats = designtest::storedFormats();
  {
    fixture::DiskFull full("KERCF.BTV");
    ui.answerMessage(Button::Ok);
    canvas().press("?BUTTON1");
  }
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().caption, "Update Operation Error");
  EXPECT_NE(ui.messages().back().text.find("KErcf"), std::string::npos);
  EXPECT_EQ(controlsOf(5), before);
  EXPECT_EQ(designtest::storedFormats().size(), formats.size());
  EXPECT_EQ(drawn()[1], "Group@100,100");
  canvas().press("?CANCEL");  // the dropped control is still temporary
  EXPECT_EQ(controlsOf(5).size(), before.size() - 1);
}

// A control another station changed after the load, or after the canvas's last save, is written
// as the canvas holds it; what the canvas holds nothing of stays as the other station left it.
TEST_F(Canvas, EverySaveWritesEachControlAsTheCanvasHoldsItOverAnotherStationsChange) {
  pick(5);
  changeElsewhere(23, "Renamed elsewhere");
  canvas().press("?BUTTON1");
  EXPECT_EQ(storedControl(23).FieldName, kLongName);
  EXPECT_EQ(storedControl(23).MULTILINEFIELD, 1);
  changeElsewhere(23, "Renamed again");
  canvas().press("?BUTTON1");
  EXPECT_EQ(storedControl(23).FieldName, kLongName);
}

// What a failed save wrote was undone: the next save writes the canvas's move over another
// station's change of the same control, never taking the undone write for the stored record.
TEST_F(Canvas, ASaveAfterOneThatFailedAtItsCommitWritesTheMoveOverAnotherStationsChange) {
  pick(5);
  canvas().clickAt("?REGION1", onPage(53, 70));  // Group moved
  canvas().drag("?REGION1", canvas(), "?REGION1", onPage(102, 102));
  Texts unsaved = controlsOf(5);
  {
    fixture::DiskFull full("KERCF.BTV");
    ui.answerMessage(Button::Ok);
    canvas().press("?BUTTON1");
  }
  ASSERT_EQ(controlsOf(5), unsaved);
  changeElsewhere(21, "Renamed elsewhere");
  canvas().press("?BUTTON1");
  EXPECT_NE(controlsOf(5), unsaved);
  EXPECT_EQ(storedControl(21).FieldName, "Group");
  canvas().press("?OPENBUTTON");
  pick(5);
  EXPECT_EQ(drawn()[1], "Group@100,100");
}

TEST_F(Canvas, ASaveAsWhoseCopiesCannotBeWrittenLeavesNoNewReport) {
  pick(5);
  KErcfRecord record;
  rt::Table other(KErcfDecl, record);
  other.open();
  rt::logout(1, {&other});  // another station holds the control file
  ASSERT_EQ(rt::errorCode(), 0);
  record = control(60, 60, 5, "Held", 0, 0);
  other.add();
  canvas().press("?BUTTON5");
  HeadlessWindow form = ui.window("Record Will Be Added");
  form.type("?RDF:REPORTNAME", "Invoice copy");
  ui.answerMessage(Button::Ok);
  form.press("?OK");
  EXPECT_EQ(ui.messages().back().caption, "Record Insert Error");
  EXPECT_EQ(designtest::storedFormats().size(), 3u);
  EXPECT_EQ(controlsOf(8).size(), 0u);
  EXPECT_TRUE(form.isOpen()) << "the name typed is kept for another try";
  rt::rollback();
  form.press("?OK");
  EXPECT_EQ(canvasTitle(), "User Defined Report Designer - (Invoice copy) 8");
  EXPECT_EQ(controlsOf(8).size(), 6u);
}

TEST_F(Canvas, TheToolboxOpensWithTheTickAndClosedByItselfLeavesTheTick) {
  pick(5);
  canvas().press("?L:SHOWTOOLBOX");
  HeadlessWindow toolbox = ui.window("Toolbox");
  EXPECT_EQ(toolbox.control("?OPTION1:EDIT").image, "EDIT1.ICO");
  EXPECT_EQ(toolbox.control("?OPTION1:ZOOM").image, "ZOOM.ICO");
  toolbox.close();
  EXPECT_TRUE(canvas().checked("?L:SHOWTOOLBOX"));
  canvas().press("?L:SHOWTOOLBOX");  // untick: nothing to close
  EXPECT_EQ(ui.windows().size(), 1u);
  canvas().press("?L:SHOWTOOLBOX");
  EXPECT_TRUE(ui.window("Toolbox").isOpen());
  canvas().press("?L:SHOWTOOLBOX");
  EXPECT_EQ(ui.windows().size(), 1u);
}

TEST_F(Canvas, TheCloseBoxAsksAsCloseDoesAndCancelKeepsTheWindow) {
  pick(5);
  drop(2, 40, 300);
  ui.answerMessage(Button::Cancel);
  canvas().close();
  EXPECT_NE(canvasTitle(), "");
  ui.answerMessage(Button::No);
  canvas().close();
  EXPECT_TRUE(ui.windows().empty());
  EXPECT_EQ(controlsOf(5).size(), 7u);
}

TEST_F(Canvas, OpenWithTemporaryControlsAsksFirstAndNoRemovesThem) {
  pick(5);
  drop(2, 40, 300);
  ui.answerMessage(Button::No);
  canvas().press("?OPENBUTTON");
  EXPECT_EQ(ui.messages().back().text, "Save changes?");
  EXPECT_EQ(controlsOf(5).size(), 7u);
  pick(6);
  EXPECT_EQ(canvasTitle(), "User Defined Report Designer - (Other) 6");
  EXPECT_EQ(drawn(), (Texts{"Elsewhere@3,3"}));
}

// The canvas's font scaled to 9 points, as on the demo installation: the page region opens
// 322 units wide (286 x 9 / 8) and 416 high.
struct ScaledCanvas : Canvas {
  ScaledCanvas() : Canvas("9") {}
};

TEST_F(ScaledCanvas, ShowFieldBoxNarrowsOnlyWhatIsShownAndDropsAreStoredWhereTheyAreDrawn) {
  pick(6);
  ASSERT_EQ(region().width, 322);
  canvas().press("?L:SHOWFIELDBOX");
  EXPECT_EQ(region().width, 193);  // 171 as described, scaled
  drop(4, 60, 100);                // Rate, dropped while the field box shows
  canvas().press("?L:SHOWFIELDBOX");
  EXPECT_EQ(region().width, 322);
  drop(2, 100, 200);  // Customer
  EXPECT_EQ(drawn(), (Texts{"Elsewhere@4,4", "Rate@60,100", "Customer@100,200"}));
  saveAndReopen(6);
  EXPECT_EQ(drawn(), (Texts{"Elsewhere@4,4", "Rate@60,100", "Customer@100,200"}));
  auto stored = designtest::storedControls();
  EXPECT_EQ(stored[stored.size() - 2].XPOS, 1584);  // 60 / 322 x 8500 = 1583.9
  EXPECT_EQ(stored.back().XPOS, 2640);              // 100 / 322 x 8500 = 2639.8
}

TEST_F(ScaledCanvas, AMoveStoresTheMovedControlsDisplacementAndLeavesItsChildrenOnThePaper) {
  pick(5);
  Point group = placeOf("Group");
  Point deep = placeOf("Deep");
  auto before = designtest::storedControls();
  canvas().press("?L:SHOWFIELDBOX");  // narrows what is shown, not the scale
  moveTo("Group", 100, 100);
  saveAndReopen(5);
  EXPECT_EQ(placeOf("Group"), (Point{100, 100}));
  EXPECT_EQ(placeOf("Deep"), deep);
  auto after = designtest::storedControls();
  ASSERT_EQ(after.size(), before.size());
  // Group's stored place moved by the displacement converted once; Deep's record, relative to
  // Group, moved back by as much; every other record is as it was.
  std::int32_t dx = static_cast<std::int32_t>(std::lround((100.0 - group.x) / 322 * 8500));
  std::int32_t dy = static_cast<std::int32_t>(std::lround((100.0 - group.y) / 416 * 11000));
  for (std::size_t i = 0; i < after.size(); ++i) {
    std::int32_t shift = after[i].SysID == 21 ? 1 : after[i].SysID == 22 ? -1 : 0;
    EXPECT_EQ(after[i].XPOS, before[i].XPOS + shift * dx) << after[i].SysID;
    EXPECT_EQ(after[i].YPOS, before[i].YPOS + shift * dy) << after[i].SysID;
  }
}

TEST_F(ScaledCanvas, AControlMovedAwayAndBackOntoItsPlaceKeepsItsStoredPosition) {
  pick(5);
  Texts before = controlsOf(5);
  Point group = placeOf("Group");
  moveTo("Group", 200, 150);
  moveTo("Group", group.x, group.y);
  Point lateChild = placeOf("Late child");
  moveTo("Late child", lateChild.x, lateChild.y);  // onto itself
  canvas().press("?BUTTON1");
  EXPECT_EQ(controlsOf(5), before);
}

TEST_F(Canvas, OkInFieldPropertiesWithoutAChangeLeavesThePageAsItWas) {
  {
    // A box 2000 x 1000 stored, drawn 67 x 34.
    KErcfRecord record = control(40, 40, 6, "Box", 3000, 3000, "X");
    record.WIDTH = 2000;
    record.HEIGHT = 1000;
    record.FIELDPICTURE = "";
    rt::Table table(KErcfDecl, record);
    table.open();
    table.add();
    ASSERT_EQ(rt::errorCode(), 0);
  }
  pick(6);
  drop(2, 40, 300);  // Customer, @s20: 93 units
  auto sizes = [&] {
    Texts texts;
    for (const ControlState& c : canvas().state().controls) {
      if (c.number > 50000)
        texts.push_back(c.text + " " + std::to_string(c.at.width) + "x" + std::to_string(c.at.height));
    }
    return texts;
  };
  Texts shown = drawn();
  Texts sized = sizes();
  EXPECT_EQ(sized, (Texts{"Elsewhere 50x10", "Box 67x34", "Customer 93x4"}));
  for (Point at : {placeOf("Box"), placeOf("Customer")}) {
    canvas().clickAt("?REGION1", onPage(at.x + 1, at.y + 1), Key::MouseRight);
    ui.active().press("?CLOSEPROP");
  }
  EXPECT_EQ(drawn(), shown);
  EXPECT_EQ(sizes(), sized);
  moveTo("Box", 150, 150);  // still pressed and moved
  EXPECT_EQ(placeOf("Box"), (Point{150, 150}));
}

TEST_F(Canvas, AFieldWithAnEPictureIsDroppedWideAndAThinControlIsHitNearIt) {
  {
    KErcfRecord record = control(40, 40, 6, "Rule", 5000, 3000, "L");
    record.WIDTH = 0;
    record.HEIGHT = 2000;
    rt::Table table(KErcfDecl, record);
    table.open();
    table.add();
    ASSERT_EQ(rt::errorCode(), 0);
  }
  pick(6);
  drop(4, 40, 300);                                          // Rate, @e12.4: 12 characters
  EXPECT_EQ(canvas().state().controls.back().at.width, 56);  // 286 / 8.5 x (12 / 7.2) = 56.1
  Point rule = placeOf("Rule");
  struct Case {
    int dx;
    bool opens;
  };
  for (Case c : {Case{-2, true}, Case{0, true}, Case{2, true}, Case{3, false}, Case{-3, false}}) {
    std::size_t shown = ui.windows().size();
    canvas().clickAt("?REGION1", onPage(rule.x + c.dx, rule.y + 10), Key::MouseRight);
    EXPECT_EQ(ui.windows().size(), shown + (c.opens ? 1 : 0)) << c.dx;
    if (c.opens) ui.active().press("?CANCELPROP");
  }
  Point rate = placeOf("Rate");
  canvas().clickAt("?REGION1", onPage(rate.x + 50, rate.y + 1), Key::MouseRight);
  EXPECT_EQ(ui.active().title(), "Field Properties - (Rate)");
}

// Another station deletes the format the canvas shows, and its controls with it, and perhaps
// adds a new format that gets the same Sys ID.
void deleteFormat6(bool numberedAgain) {
  KErdfRecord format;
  rt::Table formats(KErdfDecl, format);
  formats.open();
  format.SysID = 6;
  formats.get(RDF_K__);
  formats.erase();
  KErcfRecord record;
  rt::Table controls(KErcfDecl, record);
  controls.open();
  for (std::int32_t id : {30, 31}) {
    record.SysID = id;
    controls.get(RCF_K__);
    if (rt::errorCode() == 0) controls.erase();
  }
  if (numberedAgain) {
    format = designtest::page(6, 2, "Newer");
    formats.add();
  }
  ASSERT_EQ(rt::errorCode(), 0);
}

// Save finds the format gone: nothing is written, the user is told, and the page stays.
void saveWithoutFormat(CanvasSession& t, bool numberedAgain) {
  t.pick(6);
  t.drop(2, 40, 300);
  deleteFormat6(numberedAgain);
  t.ui.answerMessage(Button::Ok);
  t.canvas().press("?BUTTON1");
  EXPECT_EQ(t.ui.messages().back().caption, "Record Retrieval Error");
  EXPECT_NE(t.ui.messages().back().text.find("KErdf"), std::string::npos);
  EXPECT_EQ(controlsOf(6), Texts{});
  EXPECT_EQ(t.drawn(), (Texts{"Elsewhere@3,3", "Customer@40,300"}));
}

TEST_F(Canvas, SaveOfAFormatDeletedMeanwhileWritesNothingAndKeepsThePageForSaveAs) {
  saveWithoutFormat(*this, false);
  saveAs("Rescued");
  EXPECT_EQ(canvasTitle(), "User Defined Report Designer - (Rescued) 8");
  EXPECT_EQ(controlsOf(8).size(), 2u);
  EXPECT_EQ(controlsOf(6), Texts{});
}

TEST_F(Canvas, YesToSaveChangesOfAFormatGoneKeepsTheCanvasOpenWithItsDropsForSaveAs) {
  saveWithoutFormat(*this, true);
  ui.answerMessage(Button::Yes);  // "Save changes?"
  ui.answerMessage(Button::Ok);   // the format is still gone
  canvas().press("?CLOSE");
  EXPECT_EQ(ui.messages().back().caption, "Record Retrieval Error");
  EXPECT_EQ(drawn(), (Texts{"Elsewhere@3,3", "Customer@40,300"}));
  saveAs("Rescued");
  EXPECT_EQ(controlsOf(8).size(), 2u);
  EXPECT_EQ(controlsOf(6), Texts{});  // nothing went to "Newer", numbered as the deleted one
}

// The canvas shows format 6, the last record of KErdf; it is deleted with its controls and a new
// format of the same type takes its Sys ID, by the canvas's own "Select a Report" or at another
// station, which gives the new format a control of its own. The canvas's Save writes nothing
// into the new format and keeps its page, which Save As then stores.
TEST(CanvasFormatReplaced, SaveWritesNothingIntoTheFormatNumberedAsItsOwnAndKeepsThePage) {
  for (bool otherStation : {false, true}) {
    SCOPED_TRACE(otherStation ? "another station" : "the canvas's own Select a Report");
    CanvasSession t;
    {
      KErdfRecord format;
      rt::Table formats(KErdfDecl, format);
      formats.open();
      format.SysID = 7;
      formats.get(RDF_K__);
      formats.erase();  // format 6 is the last record
      ASSERT_EQ(rt::errorCode(), 0);
    }
    t.pick(6);
    if (otherStation) {
      t.drop(2, 40, 300);
      deleteFormat6(false);
      KErdfRecord format = designtest::page(6, 1, "Theirs");
      rt::Table formats(KErdfDecl, format);
      formats.open();
      formats.add();
      KErcfRecord record = control(32, 32, 6, "Mine", 900, 900);
      rt::Table controls(KErcfDecl, record);
      controls.open();
      controls.add();
      ASSERT_EQ(rt::errorCode(), 0);
    } else {
      t.canvas().press("?OPENBUTTON");
      HeadlessWindow select = t.ui.window("Select a Report");
      select.press("?EXPANDALL");
      select.choose("?RELTREE", 4);    // 6 Other
      t.ui.answerMessage(Button::Ok);  // Confirm Delete
      select.press("?DELETE");
      select.choose("?RELTREE", 2);  // Orders
      select.press("?INSERT");
      HeadlessWindow form = t.ui.window("Record Will Be Added");
      form.type("?RDF:REPORTNAME", "Brand new");
      form.press("?OK");
      ASSERT_EQ(designtest::storedFormats().back().SysID, 6);
      select.choose("?RELTREE", 1);
      select.press("?SELECT");  // no report chosen: the canvas goes on with its page
      t.ui.answerMessage(Button::Ok);
      t.drop(2, 40, 300);  // refused: it would belong to "Brand new"
      EXPECT_EQ(t.ui.messages().back().caption, "Record Retrieval Error");
      EXPECT_EQ(controlsOf(6), Texts{});
    }
    std::size_t shown = t.ui.messages().size();
    t.ui.answerMessage(Button::Ok);
    t.canvas().press("?BUTTON1");
    ASSERT_EQ(t.ui.messages().size(), shown + 1);
    EXPECT_EQ(t.ui.messages().back().caption, "Record Retrieval Error");
    EXPECT_EQ(controlsOf(6), otherStation ? Texts{"32 32 900,900"} : Texts{});
    Texts page = otherStation ? Texts{"Elsewhere@3,3", "Customer@40,300"} : Texts{"Elsewhere@3,3"};
    EXPECT_EQ(t.drawn(), page);
    t.saveAs("Rescued");
    EXPECT_EQ(t.canvasTitle(), "User Defined Report Designer - (Rescued) 7");
    EXPECT_EQ(t.drawn(), page);
    EXPECT_EQ(controlsOf(6), otherStation ? Texts{"32 32 900,900"} : Texts{});
  }
}

// The format's file type, date or time edited at another station while the canvas is open: it
// is still the same format, and Save stores the drops.
TEST_F(Canvas, AFormatWhoseHeaderWasEditedMeanwhileIsStillTheCanvassOwnAndSaveStoresTheDrops) {
  pick(6);
  using Edit = void (*)(KErdfRecord&);
  for (Edit edit : {Edit{[](KErdfRecord& r) { r.RFT_SysID = 2; }}, Edit{[](KErdfRecord& r) { r.REPORTDATE += 3; }},
                    Edit{[](KErdfRecord& r) { r.REPORTTIME += 100; }}}) {
    drop(2, 40, 300);
    KErdfRecord format;
    rt::Table formats(KErdfDecl, format);
    formats.open();
    format.SysID = 6;
    formats.get(RDF_K__);
    edit(format);
    formats.put();
    ASSERT_EQ(rt::errorCode(), 0);
    canvas().press("?BUTTON1");
  }
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(controlsOf(6).size(), 4u);
  canvas().press("?CANCEL");  // nothing temporary is left to remove
  EXPECT_EQ(controlsOf(6).size(), 4u);
}

// A drop that another station deleted, alone or with its whole format, is gone already: Cancel
// and No to "Save changes?" close the canvas without a word about it.
TEST(CanvasDiscard, ADropAnotherStationDeletedCountsAsRemoved) {
  struct Case {
    const char* name;
    bool wholeFormat;
    bool closeAndNo;
  };
  for (Case c : {Case{"the drop, Cancel", false, false}, Case{"the drop, Close and No", false, true},
                 Case{"the format, Cancel", true, false}, Case{"the format, Close and No", true, true}}) {
    SCOPED_TRACE(c.name);
    CanvasSession t;
    t.pick(6);
    t.drop(2, 40, 300);
    t.drop(3, 40, 320);
    if (c.wholeFormat) {
      deleteFormat6(false);
    } else {
      KErcfRecord record;
      rt::Table table(KErcfDecl, record);
      table.open();
      for (std::int32_t id : {31, 32}) {
        record.SysID = id;
        table.get(RCF_K__);
        table.erase();
      }
      ASSERT_EQ(rt::errorCode(), 0);
    }
    if (c.closeAndNo) {
      t.ui.answerMessage(Button::No);
      t.canvas().press("?CLOSE");
    } else {
      t.canvas().press("?CANCEL");
    }
    Texts shown;
    for (const ShownMessage& m : t.ui.messages()) shown.push_back(m.text);
    EXPECT_EQ(shown, c.closeAndNo ? Texts{"Save changes?"} : Texts{});
    EXPECT_TRUE(t.ui.windows().empty());
    EXPECT_EQ(controlsOf(6), c.wholeFormat ? Texts{} : Texts{"30 30 100,100"});
  }
}

TEST_F(Canvas, AControlWhoseSysIdNowBelongsToAnotherFormatIsNeverOverwritten) {
  pick(5);
  {
    // Another station deletes control 23 and its number goes to a control of format 6.
    KErcfRecord record;
    rt::Table table(KErcfDecl, record);
    table.open();
    record.SysID = 23;
    table.get(RCF_K__);
    table.erase();
    record = control(23, 23, 6, "Numbered again", 700, 700);
    table.add();
    ASSERT_EQ(rt::errorCode(), 0);
  }
  ui.answerMessage(Button::Ok);
  canvas().press("?BUTTON1");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "FIELDS NOT SAVED");
  EXPECT_NE(ui.messages()[0].text.find("|" + kLongName + "||"), std::string::npos) << ui.messages()[0].text;
  EXPECT_EQ(controlsOf(6), (Texts{"23 23 700,700", "30 30 100,100"}));
  Texts ids;
  for (const std::string& c : controlsOf(5)) ids.push_back(c.substr(0, c.find(' ')));
  EXPECT_EQ(ids, (Texts{"20", "21", "22", "24", "26", "27"}));
  for (const std::string& text : drawn()) {
    EXPECT_FALSE(text.starts_with(kLongName)) << "it left the page";
  }
}

// The canvas on a thread of its own under a frame, as the program runs it.
void canvasUnderFrame() {
  start(RDFtuGDI);
  Window frame(window("Frame", {0, 0, 600, 500}).frame());
  frame.open();
  while (frame.accept()) {
  }
}

// The canvas of format 6 under its frame, as the program runs it.
struct FramedCanvas {
  Headless ui{canvasUnderFrame};
  HeadlessWindow frame{ui, ui.windows().at(0).id};
  HeadlessWindow canvas = [this] {
    HeadlessWindow select = ui.window("Select a Report");
    select.expand("?RELTREE", 2);
    select.choose("?RELTREE", 4);  // 6 Other
    select.press("?SELECT");
    return ui.window("User Defined Report Designer - (Other) 6");
  }();
  Point onPage(int x, int y) const {
    Rect page = canvas.control("?REGION1").at;
    return {page.x + x, page.y + y};
  }
};

// The same on a scratch installation of its own.
struct CanvasUnderFrame : InstalledReports, FramedCanvas {
  CanvasUnderFrame() : InstalledReports("") {}
};

TEST(CanvasCloseDown, UnsavedChangesOfAnyKindAreAskedForWhileTheFrameStandsAndNoDropOutlivesTheProgram) {
  struct Case {
    const char* name;
    void (*change)(CanvasUnderFrame&);
    int answer;
    Texts stored;  // format 6's controls afterwards
  };
  auto dropCustomer = [](CanvasUnderFrame& t) {
    t.canvas.expand("?LIST1", 1);
    t.canvas.choose("?LIST1", 2);
    t.canvas.drag("?LIST1", t.canvas, "?REGION1", t.onPage(40, 300));
  };
  auto moveElsewhere = [](CanvasUnderFrame& t) {  // drawn at 3,3
    t.canvas.clickAt("?REGION1", t.onPage(5, 5));
    t.canvas.drag("?REGION1", t.canvas, "?REGION1", t.onPage(145, 5));
  };
  auto editElsewhere = [](CanvasUnderFrame& t) {
    t.canvas.clickAt("?REGION1", t.onPage(5, 5), Key::MouseRight);
    t.ui.active().type("?PRP:FIELDXPOS", "2500");
    t.ui.active().press("?CLOSEPROP");
  };
  for (const Case& c : {Case{"a drop, Yes", dropCustomer, Button::Yes, {"30 30 100,100", "31 31 1189,8919"}},
                        Case{"a drop, No", dropCustomer, Button::No, {"30 30 100,100"}},
                        Case{"a move only, Yes", moveElsewhere, Button::Yes, {"30 30 4261,100"}},
                        Case{"a move only, No", moveElsewhere, Button::No, {"30 30 100,100"}},
                        Case{"a property edit only, Yes", editElsewhere, Button::Yes, {"30 30 2500,100"}}}) {
    SCOPED_TRACE(c.name);
    CanvasUnderFrame t;
    c.change(t);
    t.ui.holdMessage();
    t.frame.close();
    ASSERT_EQ(t.ui.messages().size(), 1u);
    EXPECT_EQ(t.ui.messages()[0].text, "Save changes?");
    EXPECT_EQ(t.ui.messages()[0].buttons, Button::Yes | Button::No);
    EXPECT_TRUE(t.frame.isOpen());
    EXPECT_TRUE(t.canvas.isOpen());
    t.ui.answerHeld(c.answer);
    EXPECT_TRUE(t.ui.ended());
    EXPECT_EQ(controlsOf(6), c.stored);
  }
}

TEST(CanvasCloseDown, NothingUnsavedClosesWithoutAsking) {
  CanvasUnderFrame t;
  t.frame.close();
  EXPECT_TRUE(t.ui.ended());
  EXPECT_TRUE(t.ui.messages().empty());
}

// The program closes after another station deleted the format: the refused save says why, and
// the page can still be saved as a new report before its drops are removed.
TEST(CanvasCloseDown, ARefusedSaveOffersSaveAsBeforeAnyDropIsRemoved) {
  for (int offer : {Button::Yes, Button::No}) {
    SCOPED_TRACE(offer == Button::Yes ? "saved as a new report" : "given up");
    CanvasUnderFrame t;
    t.canvas.expand("?LIST1", 1);
    t.canvas.choose("?LIST1", 2);
    t.canvas.drag("?LIST1", t.canvas, "?REGION1", t.onPage(40, 300));
    {
      KErdfRecord format;
      rt::Table formats(KErdfDecl, format);
      formats.open();
      format.SysID = 6;
      formats.get(RDF_K__);
      formats.erase();  // its controls stay: the drop is still stored under Sys ID 6
      ASSERT_EQ(rt::errorCode(), 0);
    }
    // Each box is held open until it is answered: the program is closing meanwhile.
    t.ui.holdMessage();
    t.frame.close();
    t.ui.holdMessage();
    t.ui.answerHeld(Button::Yes);  // "Save changes?"
    t.ui.holdMessage();
    t.ui.answerHeld(Button::Ok);  // "Record Retrieval Error"
    t.ui.answerHeld(offer);       // "Save them as a new report?"
    Texts shown;
    for (const ShownMessage& m : t.ui.messages()) shown.push_back(m.caption);
    EXPECT_EQ(shown, (Texts{"", "Record Retrieval Error", "Save changes?"}));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(t.ui.messages()[2].text,
              "The changes could not be saved to this report. Save them as a new report \"Other\"?");
    EXPECT_TRUE(t.ui.ended());
    EXPECT_EQ(controlsOf(6), Texts{"30 30 100,100"});  // the drop is gone, the old control stays
    auto formats = designtest::storedFormats();
    ASSERT_EQ(formats.size(), offer == Button::Yes ? 3u : 2u);
    if (offer == Button::Yes) {
      EXPECT_EQ(formats.back().SysID, 8);
      EXPECT_EQ(formats.back().ReportName.clipped(), "Other");
      EXPECT_EQ(controlsOf(8), (Texts{"32 32 100,100", "33 33 1189,8919"}));
    }
  }
}

// Another station deletes control `id` and adds a control of its own that takes its Sys ID.
void replaceElsewhere(std::int32_t id, const KErcfRecord& added) {
  KErcfRecord record;
  rt::Table table(KErcfDecl, record);
  table.open();
  record.SysID = id;
  table.get(RCF_K__);
  table.erase();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  record = added;
  table.add();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
}

// The canvas moved, edited or dropped a control whose Sys ID another station's new control took
// (after deleting it), before or after another change: the save stores the other change, names
// the control whose change it could not store, leaves the other station's control as it was,
// and counts as done: the control leaves the page and the program closes without asking.
TEST(CanvasSysIdTaken, AChangeItCannotStoreIsNamedAndNeverCountedAsSaved) {
  using Change = void (*)(CanvasUnderFrame&);
  Change dropCustomer = [](CanvasUnderFrame& t) {
    t.canvas.expand("?LIST1", 1);
    t.canvas.choose("?LIST1", 2);
    t.canvas.drag("?LIST1", t.canvas, "?REGION1", t.onPage(40, 300));
  };
  Change move30 = [](CanvasUnderFrame& t) {  // drawn at 3,3
    t.canvas.clickAt("?REGION1", t.onPage(5, 5));
    t.canvas.drag("?REGION1", t.canvas, "?REGION1", t.onPage(145, 5));
  };
  Change edit30 = [](CanvasUnderFrame& t) {
    t.canvas.clickAt("?REGION1", t.onPage(5, 5), Key::MouseRight);
    t.ui.active().type("?PRP:FIELDXPOS", "2500");
    t.ui.active().press("?CLOSEPROP");
  };
  struct Case {
    const char* name;
    Change change;  // of the control whose Sys ID is taken
    Change other;   // a change that is stored
    std::int32_t id;
    std::string shown;
    Texts stored;  // format 6 afterwards
  };
  for (const Case& c :
       {Case{"a move", move30, dropCustomer, 30, "Elsewhere", {"30 30 900,900", "31 31 1189,8919"}},
        Case{"a property edit", edit30, dropCustomer, 30, "Elsewhere", {"30 30 900,900", "31 31 1189,8919"}},
        Case{"a drop", dropCustomer, move30, 31, "Customer", {"30 30 4261,100", "31 31 900,900"}}}) {
    for (bool otherFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (otherFirst ? ", the other change first" : ", the other change last"));
      CanvasUnderFrame t;
      if (otherFirst) c.other(t);
      c.change(t);
      KErcfRecord theirs = control(c.id, c.id, 6, "Station B's", 900, 900);
      replaceElsewhere(c.id, theirs);
      if (!otherFirst) c.other(t);
      t.ui.answerMessage(Button::Ok);
      t.canvas.press("?BUTTON1");
      ASSERT_EQ(t.ui.messages().size(), 1u);
      EXPECT_EQ(t.ui.messages()[0].caption, "FIELDS NOT SAVED");
      EXPECT_NE(t.ui.messages()[0].text.find("|" + c.shown + "||"), std::string::npos) << t.ui.messages()[0].text;
      EXPECT_EQ(controlsOf(6), c.stored);
      EXPECT_EQ(storedControl(c.id).view(), theirs.view()) << "the other station's control as it added it";
      for (const ControlState& drawnControl : t.canvas.state().controls) {
        if (drawnControl.number > 50000) {
          EXPECT_NE(drawnControl.text, c.shown) << "it left the page";
        }
      }
      t.frame.close();
      EXPECT_TRUE(t.ui.ended()) << "nothing is left unsaved";
      EXPECT_EQ(t.ui.messages().size(), 1u);
      EXPECT_EQ(controlsOf(6), c.stored);
    }
  }
}

// Another designer, a program of its own: format 5 on its canvas, "Customer" dropped at (40, 300)
// and not saved (Sys ID 31, stored at 1189,8919). Held there until released, it then saves, or
// cancels, and closes.
std::function<int(const std::function<void()>&)> designerWithADrop(bool savesWhenReleased) {
  return [savesWhenReleased](const std::function<void()>& ready) {
    CanvasUser other;
    other.pick(5);
    other.drop(2, 40, 300);
    ready();
    if (savesWhenReleased) other.canvas().press("?BUTTON1");
    other.canvas().press("?CANCEL");
    return other.ui.messages().empty() && other.ui.windows().empty() ? 0 : 1;
  };
}

bool drawnAnywhere(const Texts& drawn, std::string_view name) {
  for (const std::string& text : drawn) {
    if (text.starts_with(std::string(name) + "@")) return true;
  }
  return false;
}

// A designer drops a field and is killed; this canvas had loaded the drop, and perhaps saved the
// page while it was pending; the killed designer starts again and its clean-up removes the drop;
// this canvas then saves: the drop is not stored again, and leaves the page without a word.
TEST(CanvasOtherDesignersDrop, AKilledDesignersDropNeverComesBackThroughAnotherStationsSave) {
  for (bool savedWhilePending : {false, true}) {
    SCOPED_TRACE(savedWhilePending ? "saved here while the drop was pending" : "not saved meanwhile");
    InstalledReports installed("");
    Texts before = controlsOf(5);
    fixture::ChildProcess killed(designerWithADrop(false));
    killed.waitReady();
    fixture::ChildProcess startedAgain([](const std::function<void()>& ready) {
      ready();  // held until the other designer was killed
      CanvasUser again;
      again.pick(5);
      again.canvas().press("?CANCEL");
      return 0;
    });
    startedAgain.waitReady();
    CanvasUser here;
    here.pick(5);
    ASSERT_TRUE(drawnAnywhere(here.drawn(), "Customer")) << "the drop is shown here";
    if (savedWhilePending) {
      here.canvas().press("?BUTTON1");
      EXPECT_EQ(controlsOf(5).size(), before.size() + 1) << "the pending drop is left to its designer";
    }
    killed.kill();
    EXPECT_EQ(startedAgain.wait(), 0);
    EXPECT_EQ(controlsOf(5), before) << "the clean-up removed the dead drop";
    here.canvas().press("?BUTTON1");
    EXPECT_EQ(controlsOf(5), before);
    EXPECT_TRUE(here.ui.messages().empty());
    EXPECT_FALSE(drawnAnywhere(here.drawn(), "Customer"));
  }
}

// Another designer's drop, loaded here while it is unsaved there, is that designer's: a move made
// here is named as not saved and the drop stays as it was dropped; once that designer saved it,
// a move made here is saved as on any control.
TEST(CanvasOtherDesignersDrop, IsTheOtherDesignersUntilItIsSavedThere) {
  for (bool savedThereFirst : {false, true}) {
    SCOPED_TRACE(savedThereFirst ? "saved there, then moved here" : "moved here while pending");
    InstalledReports installed("");
    fixture::ChildProcess other(designerWithADrop(true));
    other.waitReady();
    CanvasUser here;
    here.pick(5);
    if (savedThereFirst) {
      EXPECT_EQ(other.wait(), 0);
    }
    here.moveTo("Customer", 100, 200);
    here.ui.answerMessage(Button::Ok);
    here.canvas().press("?BUTTON1");
    if (savedThereFirst) {
      EXPECT_TRUE(here.ui.messages().empty());
      EXPECT_NE(storedControl(31).XPOS, 1189);
      EXPECT_TRUE(drawnAnywhere(here.drawn(), "Customer"));
    } else {
      ASSERT_EQ(here.ui.messages().size(), 1u);
      EXPECT_EQ(here.ui.messages()[0].caption, "FIELDS NOT SAVED");
      EXPECT_NE(here.ui.messages()[0].text.find("|Customer||"), std::string::npos);
      EXPECT_FALSE(drawnAnywhere(here.drawn(), "Customer"));
      EXPECT_EQ(other.wait(), 0);
      EXPECT_EQ(storedControl(31).XPOS, 1189) << "saved there as it was dropped";
      EXPECT_EQ(storedControl(31).YPOS, 8919);
    }
  }
}

// A Save of a moved control and a drop, killed at writes all through its commit: the report holds
// every change of the save or none (the drop then still a temporary record, which the next start
// removes).
TEST(CanvasSaveKilled, StoresAllOfTheSaveOrNothing) {
  InstalledReports installed("");
  designtest::KeptTables kept;
  auto save = [](const std::function<void()>& armed) {
    CanvasUser user;
    user.pick(5);
    user.moveTo("Late parent", 150, 60);
    user.drop(2, 40, 300);
    armed();
    user.canvas().press("?BUTTON1");
  };
  long writes = designtest::killedAtWrite(0, save);
  Texts saved = controlsOf(5);
  int killedBeforeTheCommit = 0;
  for (long n : designtest::killPoints(writes)) {
    SCOPED_TRACE("killed at write " + std::to_string(n) + " of " + std::to_string(writes));
    kept.putBack();
    if (designtest::killedAtWrite(n, save) != -1) continue;
    Texts left = controlsOf(5);
    if (left == saved) continue;
    ++killedBeforeTheCommit;
    reports::removeDeadDrops();  // as the next start does
    EXPECT_EQ(controlsOf(5), (Texts{"20 20 500,1000", "21 20 1000,1000", "22 21 500,500", "23 23 4000,8000",
                                    "24 99 100,100", "26 27 200,200", "27 27 6000,2000"}));
  }
  EXPECT_GT(killedBeforeTheCommit, 0);
  kept.putBack();
}

// Save As of a report of 3000 controls, killed at writes all through the store: no report ever
// stands without its controls (the new report is all there or not there at all), and the old
// report is as it was.
TEST(CanvasSaveAsKilled, NeverLeavesAReportWithoutItsControls) {
  InstalledReports installed("");
  {
    KErcfRecord record;
    rt::Table table(KErcfDecl, record);
    table.open();
    rt::logout(1, {&table});
    for (int id = 100; id < 3100; ++id) {
      record = control(id, id, 5, "Line " + std::to_string(id), 3000, 1000 + 3 * (id - 100));
      table.add();
    }
    rt::commit();
    ASSERT_EQ(rt::errorCode(), 0);
  }
  Texts old = controlsOf(5);
  designtest::KeptTables kept;
  auto saveAs = [](const std::function<void()>& armed) {
    CanvasUser user;
    user.pick(5);
    user.canvas().press("?BUTTON5");
    HeadlessWindow form = user.ui.window("Record Will Be Added");
    form.type("?RDF:REPORTNAME", "Invoice copy");
    armed();
    form.press("?OK");
  };
  long writes = designtest::killedAtWrite(0, saveAs);
  ASSERT_EQ(controlsOf(8).size(), old.size() - 1);  // the orphan is not on the page
  int killedBefore = 0, killedAfter = 0;
  for (long n : designtest::killPoints(writes)) {
    SCOPED_TRACE("killed at write " + std::to_string(n) + " of " + std::to_string(writes));
    kept.putBack();
    if (designtest::killedAtWrite(n, saveAs) != -1) continue;  // the store made fewer writes this time
    std::size_t formats = designtest::storedFormats().size();
    ASSERT_TRUE(formats == 3 || formats == 4);
    EXPECT_EQ(controlsOf(8).size(), formats == 4 ? old.size() - 1 : 0u);
    EXPECT_EQ(controlsOf(5), old);
    ++(formats == 4 ? killedAfter : killedBefore);
  }
  EXPECT_GT(killedBefore, 0);
  kept.putBack();
}

// Killed while "Save Report As" is open, a name typed: nothing was stored.
TEST(CanvasSaveAsKilled, WithTheFormOpenLeavesNoReport) {
  InstalledReports installed("");
  std::vector<KErdfRecord> formats = designtest::storedFormats();
  std::vector<KErcfRecord> controls = designtest::storedControls();
  fixture::ChildProcess station([](const std::function<void()>& ready) {
    CanvasUser user;
    user.pick(5);
    user.canvas().press("?BUTTON5");
    user.ui.window("Record Will Be Added").type("?RDF:REPORTNAME", "Invoice copy");
    ready();
    return 0;
  });
  station.waitReady();
  station.kill();
  EXPECT_EQ(designtest::storedFormats().size(), formats.size());
  EXPECT_EQ(designtest::storedControls().size(), controls.size());
}

// The program closes after another station deleted the format; the page, with a drop, is stored
// as a new report, and the program is killed at writes all through that store: the new report
// has all its controls or is not there, and the next start removes the drop.
TEST(CanvasCloseDownKilled, TheStoreAsANewReportIsAllThereOrNotThere) {
  InstalledReports installed("");
  designtest::KeptTables kept;
  auto closeDown = [](const std::function<void()>& armed) {
    FramedCanvas t;
    t.canvas.expand("?LIST1", 1);
    t.canvas.choose("?LIST1", 2);
    t.canvas.drag("?LIST1", t.canvas, "?REGION1", t.onPage(40, 300));
    {
      KErdfRecord format;
      rt::Table formats(KErdfDecl, format);
      formats.open();
      format.SysID = 6;
      formats.get(RDF_K__);
      formats.erase();
    }
    t.ui.holdMessage();
    t.frame.close();
    t.ui.holdMessage();
    t.ui.answerHeld(Button::Yes);  // "Save changes?"
    t.ui.holdMessage();
    t.ui.answerHeld(Button::Ok);  // "Record Retrieval Error"
    armed();
    t.ui.answerHeld(Button::Yes);  // "Save them as a new report?"
  };
  long writes = designtest::killedAtWrite(0, closeDown);
  ASSERT_EQ(controlsOf(8), (Texts{"32 32 100,100", "33 33 1189,8919"}));
  for (long n : designtest::killPoints(writes)) {
    SCOPED_TRACE("killed at write " + std::to_string(n) + " of " + std::to_string(writes));
    kept.putBack();
    if (designtest::killedAtWrite(n, closeDown) != -1) continue;
    std::size_t formats = designtest::storedFormats().size();
    ASSERT_TRUE(formats == 2 || formats == 3);
    Texts copies = formats == 3 ? Texts{"32 32 100,100", "33 33 1189,8919"} : Texts{};
    EXPECT_EQ(controlsOf(8), copies);
    reports::removeDeadDrops();  // as the next start does
    EXPECT_EQ(controlsOf(6), Texts{"30 30 100,100"});
  }
  kept.putBack();
}

TEST(Launcher, UserDefinedReportInterfaceStartsTheCanvasOnAThreadOfItsOwn) {
  designtest::Reports reports{kTypes, kSections, kFields, kFormats, kControls};
  Headless ui(DummyOpen);
  ui.press("?BUTTON1");
  HeadlessWindow select = ui.window("Select a Report");
  EXPECT_NE(select.thread(), ui.window("Report Designer").thread());
  select.press("?SELECT");  // on the root: no report
  EXPECT_EQ(ui.active().title(), "User Defined Report Designer");
}

}  // namespace

// The page canvas "User Defined Report Designer" as a user works it: a report chosen in "Select a
// Report" drawn at its places, fields dropped from the field list, moved and edited through
// "Field Properties", and saved, saved as a new report or cancelled, with what lands in KErcf.
#include "tests/reports/designer/canvas_session.h"

namespace {

using namespace canvastest;
using namespace rt::ui;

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

}  // namespace

// The page canvas while other stations and programs work on the same reports: a format or control
// deleted and its Sys ID taken by a new one, another designer's unsaved drops, the program closed
// with changes unsaved, and saves killed at every write.
#include "tests/reports/designer/canvas_session.h"

namespace {

using namespace canvastest;
using namespace rt::ui;

// Another station deletes format 6's record alone: its controls stay.
void eraseFormat6Alone() {
  KErdfRecord format;
  rt::Table formats(KErdfDecl, format);
  formats.open();
  format.SysID = 6;
  formats.get(RDF_K__);
  formats.erase();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
}

// Another station deletes the format the canvas shows, and its controls with it, and perhaps
// adds a new format that gets the same Sys ID.
void deleteFormat6(bool numberedAgain) {
  eraseFormat6Alone();
  KErcfRecord record;
  rt::Table controls(KErcfDecl, record);
  controls.open();
  for (std::int32_t id : {30, 31}) {
    record.SysID = id;
    controls.get(RCF_K__);
    if (rt::errorCode() == 0) controls.erase();
  }
  if (numberedAgain) {
    KErdfRecord format = designtest::page(6, 2, "Newer");
    rt::Table formats(KErdfDecl, format);
    formats.open();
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
  // The user's changes of the page: the customer field dropped at 40,300 from the field list;
  // control 30 (drawn at 3,3) dragged 140 to the right; control 30's place across typed as 2500 in
  // its properties.
  void dropCustomer() {
    canvas.expand("?LIST1", 1);
    canvas.choose("?LIST1", 2);
    canvas.drag("?LIST1", canvas, "?REGION1", onPage(40, 300));
  }
  void moveControl30() {
    canvas.clickAt("?REGION1", onPage(5, 5));
    canvas.drag("?REGION1", canvas, "?REGION1", onPage(145, 5));
  }
  void editControl30() {
    canvas.clickAt("?REGION1", onPage(5, 5), Key::MouseRight);
    ui.active().type("?PRP:FIELDXPOS", "2500");
    ui.active().press("?CLOSEPROP");
  }
  // The user closes the program over a page whose format another station deleted: Yes to "Save
  // changes?", OK to "Record Retrieval Error", and "Save them as a new report?" waits, held open,
  // for the answer. Each box is held open until it is answered: the program is closing meanwhile.
  void closeUntilAskedToSaveAsNew() {
    ui.holdMessage();
    frame.close();
    ui.holdMessage();
    ui.answerHeld(Button::Yes);  // "Save changes?"
    ui.holdMessage();
    ui.answerHeld(Button::Ok);  // "Record Retrieval Error"
  }
};
using CanvasChange = void (FramedCanvas::*)();

// The same on a scratch installation of its own.
struct CanvasUnderFrame : InstalledReports, FramedCanvas {
  CanvasUnderFrame() : InstalledReports("") {}
};

TEST(CanvasCloseDown, UnsavedChangesOfAnyKindAreAskedForWhileTheFrameStandsAndNoDropOutlivesTheProgram) {
  struct Case {
    const char* name;
    CanvasChange change;
    int answer;
    Texts stored;  // format 6's controls afterwards
  };
  for (const Case& c :
       {Case{"a drop, Yes", &FramedCanvas::dropCustomer, Button::Yes, {"30 30 100,100", "31 31 1189,8919"}},
        Case{"a drop, No", &FramedCanvas::dropCustomer, Button::No, {"30 30 100,100"}},
        Case{"a move only, Yes", &FramedCanvas::moveControl30, Button::Yes, {"30 30 4261,100"}},
        Case{"a move only, No", &FramedCanvas::moveControl30, Button::No, {"30 30 100,100"}},
        Case{"a property edit only, Yes", &FramedCanvas::editControl30, Button::Yes, {"30 30 2500,100"}}}) {
    SCOPED_TRACE(c.name);
    CanvasUnderFrame t;
    (t.*c.change)();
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
    t.dropCustomer();
    eraseFormat6Alone();  // the drop is still stored under Sys ID 6
    t.closeUntilAskedToSaveAsNew();
    t.ui.answerHeld(offer);  // "Save them as a new report?"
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
  constexpr CanvasChange drop = &FramedCanvas::dropCustomer, move = &FramedCanvas::moveControl30,
                         edit = &FramedCanvas::editControl30;
  struct Case {
    const char* name;
    CanvasChange change;  // of the control whose Sys ID is taken
    CanvasChange other;   // a change that is stored
    std::int32_t id;
    std::string shown;
    Texts stored;  // format 6 afterwards
  };
  for (const Case& c : {Case{"a move", move, drop, 30, "Elsewhere", {"30 30 900,900", "31 31 1189,8919"}},
                        Case{"a property edit", edit, drop, 30, "Elsewhere", {"30 30 900,900", "31 31 1189,8919"}},
                        Case{"a drop", drop, move, 31, "Customer", {"30 30 4261,100", "31 31 900,900"}}}) {
    for (bool otherFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (otherFirst ? ", the other change first" : ", the other change last"));
      CanvasUnderFrame t;
      if (otherFirst) (t.*c.other)();
      (t.*c.change)();
      KErcfRecord theirs = control(c.id, c.id, 6, "Station B's", 900, 900);
      replaceElsewhere(c.id, theirs);
      if (!otherFirst) (t.*c.other)();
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
    t.dropCustomer();
    eraseFormat6Alone();
    t.closeUntilAskedToSaveAsNew();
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

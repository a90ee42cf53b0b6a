// Saving the page model into the report tables: numbering, parents, repeated saves, a failure in
// the middle, a header changed meanwhile by another window, and controls or the whole report
// deleted meanwhile by another station.
#include "reports/editor/report_saving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "shell/guarded_open.h"
#include "tests/reports/editor/editor_test_support.h"
#include "tests/support/disk_full.h"
#include "tests/support/report_records.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;
using namespace editortest;

// How every failed save's message ends.
constexpr std::string_view kNotSaved = "||The report has not been saved: nothing of it was written.";

editor::RqEntry entry(std::int32_t childId, std::int32_t parentId, const KErcfRecord& record) {
  editor::RqEntry e;
  e.CHILDID = childId;
  e.PARENTID = parentId;
  e.RECORD = record;
  return e;
}

// A model of report 5 with margins 500 all round.
editor::PageModel reportFive() {
  editor::PageModel model;
  model.reportId = 5;
  model.XPAGE.C = {.HEIGHT = 11000, .WIDTH = 8500, .MARGINT = 500, .MARGINB = 500, .MARGINL = 500, .MARGINR = 500};
  return model;
}

// Where the editor read report 5's header and each stored control of the model when it opened the
// report: the records stored now under their SysIDs.
void readWhenOpened(editor::PageModel& model) {
  KErdfRecord header;
  rt::Table headers(KErdfDecl, header);
  headers.open();
  header.SysID = model.reportId;
  headers.get(RDF_K__);
  model.reportStored = headers.position();
  KErcfRecord control;
  rt::Table controls(KErcfDecl, control);
  controls.open();
  for (std::size_t i = 1; i <= model.RQ.records(); ++i) {
    editor::RqEntry& entry = *model.RQ.get(i);
    if (entry.RECORD.SysID == 0) continue;
    control.SysID = entry.RECORD.SysID;
    controls.get(RCF_K__);
    ASSERT_EQ(rt::errorCode(), 0) << "control " << entry.RECORD.SysID;
    entry.stored = controls.position();
  }
}

// Another station deletes the controls of `ids` and adds `added`.
void replaceControlsElsewhere(std::vector<std::int32_t> ids, std::span<const KErcfRecord> added) {
  KErcfRecord control;
  rt::Table controls(KErcfDecl, control);
  controls.open();
  for (std::int32_t id : ids) {
    control.SysID = id;
    controls.get(RCF_K__);
    controls.erase();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }
  for (const KErcfRecord& record : added) {
    control = record;
    controls.add();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }
}

// Runs `save` on a program thread with the report tables open, when the test presses "?Go".
std::function<void()> withReportTables(std::function<void()> save) {
  return shelltest::onPress([save = std::move(save)] {
    shell::OpenTableForUse(KErdf, 0);
    shell::OpenTableForUse(KErcf, 0);
    save();
    shell::CloseTableForUse(KErcf);
    shell::CloseTableForUse(KErdf);
  });
}

std::vector<std::vector<std::int32_t>> storedRows() {
  std::vector<std::vector<std::int32_t>> rows;
  for (const KErcfRecord& r : stored<KErcfRecord>(KErcfDecl, RCF_K__)) {
    rows.push_back({r.SysID, r.ParentSysid, r.RDF_SysID, r.XPOS});
  }
  return rows;
}

TEST(ReportSaving, NewControlsAreNumberedInQueueOrderUnderTheirParentsAndASecondSaveAddsNothing) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  Reports reports(kOrderTypes, formats);
  editor::PageModel model = reportFive();
  model.RQ.add(entry(1, 1, control(0, 0, 0, "B", 0, 1125, 6500, 6750)));
  model.RQ.add(entry(2, 4, control(0, 0, 0, "F", 150, 40)));  // a member of the group after it
  model.RQ.add(entry(3, 3, control(0, 0, 0, "L", 70, 9000)));
  model.RQ.add(entry(4, 1, control(0, 0, 0, "G", 20, 30)));  // dropped into the body
  readWhenOpened(model);
  std::vector<bool> saved;
  Headless ui(withReportTables([&] {
    saved.push_back(editor::saveReport(model).outcome == editor::SaveResult::Saved);
    saved.push_back(editor::saveReport(model).outcome == editor::SaveResult::Saved);
  }));
  ui.press("?Go");
  EXPECT_EQ(saved, (std::vector<bool>{true, true}));
  EXPECT_EQ(storedRows(),
            (std::vector<std::vector<std::int32_t>>{{1, 1, 5, 0}, {2, 4, 5, 150}, {3, 3, 5, 70}, {4, 1, 5, 20}}));
  EXPECT_EQ(model.RQ.get(2)->RECORD.SysID, 2);
  EXPECT_EQ(model.RQ.get(2)->RECORD.ParentSysid, 4);
  EXPECT_EQ(stored<KErdfRecord>(KErdfDecl, RDF_K__)[0].TOPMARGIN, 500);
}

// Report 5 between two others in the table, a stored control of report 4 and one of report 6
// without a parent among them: every control the save stores is its queue entry's record field
// for field, and the other reports' controls are as they were.
TEST(ReportSaving, StoresEachControlAsItsQueueEntryHoldsItAndLeavesOtherReportsAlone) {
  using fixture::everyFieldSet;
  const KErdfRecord formats[] = {letter(4, 1, "Before"), letter(5, 1, "Order"), letter(6, 1, "After")};
  const KErcfRecord others[] = {everyFieldSet(8, 0, 4, "F", 1), everyFieldSet(9, 9, 4, "B", 2),
                                everyFieldSet(12, 0, 6, "F", 3), everyFieldSet(13, 13, 6, "B", 4)};
  std::vector<KErcfRecord> controls(std::begin(others), std::end(others));
  controls.push_back(everyFieldSet(10, 10, 5, "B", 5));
  Reports reports(kOrderTypes, formats, controls);
  editor::PageModel model = reportFive();
  model.RQ.add(entry(1, 1, everyFieldSet(10, 10, 5, "B", 6)));  // the stored body, changed
  model.RQ.add(entry(2, 4, everyFieldSet(0, 0, 0, "F", 7)));    // a member of the group after it
  model.RQ.add(entry(3, 1, everyFieldSet(0, 0, 0, "F", 8)));
  model.RQ.add(entry(4, 1, everyFieldSet(0, 0, 0, "G", 9)));
  readWhenOpened(model);
  editor::SaveResult result;
  Headless ui(withReportTables([&] { result = editor::saveReport(model); }));
  ui.press("?Go");
  ASSERT_EQ(result.outcome, editor::SaveResult::Saved);
  EXPECT_EQ(storedRows(), (std::vector<std::vector<std::int32_t>>{{8, 0, 4, 10},
                                                                  {9, 9, 4, 20},
                                                                  {10, 10, 5, 60},
                                                                  {12, 0, 6, 30},
                                                                  {13, 13, 6, 40},
                                                                  {14, 16, 5, 70},
                                                                  {15, 10, 5, 80},
                                                                  {16, 10, 5, 90}}));
  std::vector<KErcfRecord> stored = fixture::stored<KErcfRecord>(KErcfDecl, RCF_K__);
  auto storedUnder = [&](std::int32_t id) {
    return *std::find_if(stored.begin(), stored.end(), [&](const KErcfRecord& r) { return r.SysID == id; });
  };
  for (const KErcfRecord& other : others) EXPECT_TRUE(fixture::sameRecord(storedUnder(other.SysID), other));
  for (const editor::RqEntry& saved : model.RQ) {
    EXPECT_TRUE(fixture::sameRecord(storedUnder(saved.RECORD.SysID), saved.RECORD)) << "entry " << saved.CHILDID;
  }
}

TEST(ReportSaving, AFailedWriteLeavesTheTablesAndTheModelAsTheyWere) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(10, 10, 5, "B"), control(11, 10, 5, "F", 10)};
  Reports reports(kOrderTypes, formats, controls);
  editor::PageModel model = reportFive();
  model.RQ.add(entry(1, 1, controls[0]));
  model.RQ.add(entry(2, 1, controls[1]));
  model.RQ.get(2)->DELETE = 1;
  model.RQ.add(entry(3, 4, control(0, 0, 0, "F", 300)));  // a member of a group numbered after it
  model.RQ.add(entry(4, 1, control(0, 0, 0, "G", 200)));
  readWhenOpened(model);
  bool saved = true;
  Headless ui(withReportTables([&] {
    // Giving a new control its parent fails.
    alterFile("KERCF.BTV",
              "CREATE TRIGGER refuse BEFORE UPDATE ON records WHEN OLD.ParentSysid = 0 AND NEW.ParentSysid <> 0 "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    saved = editor::saveReport(model).outcome == editor::SaveResult::Saved;
    alterFile("KERCF.BTV", "DROP TRIGGER refuse");
  }));
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  EXPECT_FALSE(saved);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "SAVE ERROR 159");
  EXPECT_TRUE(ui.messages()[0].text.starts_with("Could not save KErcf record!|Error: 90 - ")) << ui.messages()[0].text;
  EXPECT_EQ(storedRows(), (std::vector<std::vector<std::int32_t>>{{10, 10, 5, 0}, {11, 10, 5, 10}}));
  EXPECT_EQ(stored<KErdfRecord>(KErdfDecl, RDF_K__)[0].TOPMARGIN, 1000);
  ASSERT_EQ(model.RQ.records(), 4u);
  EXPECT_EQ(model.RQ.get(2)->DELETE, 1);
  EXPECT_EQ(model.RQ.get(3)->RECORD.SysID, 0);
  EXPECT_EQ(model.RQ.get(4)->RECORD.SysID, 0);
}

// The disk fills as the control file commits, after the header's file took its writes: the save
// fails as one, both files as they were, and the user reads that the report could not be saved.
TEST(ReportSaving, ADiskFullAtTheControlFilesCommitLeavesBothTablesAsTheyWereAndSaysSo) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(10, 10, 5, "B")};
  Reports reports(kOrderTypes, formats, controls);
  editor::PageModel model = reportFive();
  model.RQ.add(entry(1, 1, controls[0]));
  for (std::int32_t child = 2; child <= 4; ++child) model.RQ.add(entry(child, 1, control(0, 0, 0, "F", 100 * child)));
  readWhenOpened(model);
  bool saved = true;
  Headless ui(withReportTables([&] {
    fixture::DiskFull full("KERCF.BTV");
    saved = editor::saveReport(model).outcome == editor::SaveResult::Saved;
  }));
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  EXPECT_FALSE(saved);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "SAVE ERROR");
  EXPECT_TRUE(ui.messages()[0].text.starts_with("Could not save the report!|Error: 90 - ")) << ui.messages()[0].text;
  EXPECT_TRUE(ui.messages()[0].text.ends_with(kNotSaved)) << ui.messages()[0].text;
  EXPECT_EQ(stored<KErdfRecord>(KErdfDecl, RDF_K__)[0].TOPMARGIN, 1000) << "the header's margins as they were";
  EXPECT_EQ(storedRows(), (std::vector<std::vector<std::int32_t>>{{10, 10, 5, 0}})) << "no new control";
  EXPECT_EQ(model.RQ.get(2)->RECORD.SysID, 0);
}

// On a full disk, whatever the save holds (deletions, new controls, changed ones) and whichever
// file refuses, the save fails whole: both tables as they were, and the message, whatever step
// and title it names, says that nothing of the report was saved.
TEST(ReportSaving, EveryFailedSaveOnAFullDiskSaysThatNothingWasSaved) {
  struct Case {
    std::string what;
    std::function<void(editor::PageModel&)> edit;
  };
  const std::vector<Case> cases = {
      {"a deletion", [](editor::PageModel& m) { m.RQ.get(2)->DELETE = 1; }},
      {"new controls",
       [](editor::PageModel& m) {
         for (std::int32_t child = 4; child <= 40; ++child) m.RQ.add(entry(child, 1, control(0, 0, 0, "F", child)));
       }},
      {"changed controls", [](editor::PageModel& m) { m.RQ.get(3)->RECORD.XPOS = 777; }},
  };
  for (const char* file : {"KERCF.BTV", "KERDF.BTV"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what + " with " + file + " full");
      const KErdfRecord formats[] = {letter(5, 1, "Order")};
      const KErcfRecord controls[] = {control(10, 10, 5, "B"), control(11, 10, 5, "F", 10),
                                      control(12, 10, 5, "F", 20)};
      Reports reports(kOrderTypes, formats, controls);
      editor::PageModel model = reportFive();
      for (std::int32_t child = 1; child <= 3; ++child) model.RQ.add(entry(child, 1, controls[child - 1]));
      c.edit(model);
      readWhenOpened(model);
      const std::vector<std::vector<std::int32_t>> before = storedRows();
      bool saved = true;
      Headless ui(withReportTables([&] {
        fixture::DiskFull full(file);
        saved = editor::saveReport(model).outcome == editor::SaveResult::Saved;
      }));
      ui.answerMessage(Button::Ok);
      ui.press("?Go");
      EXPECT_FALSE(saved);
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_TRUE(ui.messages()[0].text.ends_with(kNotSaved))
          << ui.messages()[0].caption << ": " << ui.messages()[0].text;
      EXPECT_EQ(storedRows(), before);
      EXPECT_EQ(stored<KErdfRecord>(KErdfDecl, RDF_K__)[0].TOPMARGIN, 1000);
    }
  }
}

TEST(ReportSaving, KeepsAHeaderNameChangedMeanwhileAndSetsTheMargins) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  Reports reports(kOrderTypes, formats);
  editor::PageModel model = reportFive();
  readWhenOpened(model);
  Headless ui(withReportTables([&] {
    KErdfRecord other;
    rt::Table elsewhere(KErdfDecl, other);  // another window's buffer
    elsewhere.open();
    other.SysID = 5;
    elsewhere.get(RDF_K__);
    other.ReportName = "Renamed";
    elsewhere.put();
    elsewhere.close();
    editor::saveReport(model);
  }));
  ui.press("?Go");
  KErdfRecord header = stored<KErdfRecord>(KErdfDecl, RDF_K__)[0];
  EXPECT_EQ(header.ReportName.str(), "Renamed");
  EXPECT_EQ(header.LEFTMARGIN, 500);
}

TEST(ReportSaving, WhatAnotherStationDeletedStaysDeletedAndTheRestIsSavedWithOneMessage) {
  const KErdfRecord formats[] = {letter(5, 1, "Order"), letter(6, 1, "Other")};
  const KErcfRecord controls[] = {control(10, 10, 5, "B"), control(11, 11, 5, "F", 10), control(12, 12, 5, "F"),
                                  control(13, 13, 5, "F"), control(14, 14, 5, "F")};
  Reports reports(kOrderTypes, formats, controls);
  editor::PageModel model = reportFive();
  model.RQ.add(entry(1, 1, control(10, 10, 5, "B", 0, 0, 6500, 9000, "1FIL", "Body")));
  model.RQ.add(entry(2, 1, control(0, 0, 0, "F", 100, 0, 1000, 200, "1FIL", "Dropped in the body")));
  model.RQ.add(entry(3, 3, control(11, 11, 5, "F", 777)));
  model.RQ.add(entry(4, 4, control(12, 12, 5, "F", 888, 0, 1000, 200, "1FIL", "Taken")));
  model.RQ.add(entry(5, 5, control(13, 13, 5, "F")));  // deleted here and there
  model.RQ.get(5)->DELETE = 1;
  model.RQ.add(entry(6, 6, control(14, 14, 5, "F")));  // deleted here, its SysID reused there
  model.RQ.get(6)->DELETE = 1;
  model.RQ.add(entry(7, 7, control(0, 0, 0, "F", 300)));
  readWhenOpened(model);
  // Another station deletes the body 10 and the fields 12 to 14; SysIDs 12 and 14 then go to
  // controls of report 6.
  const KErcfRecord theirs[] = {control(12, 12, 6, "F", 20), control(14, 14, 6, "F", 40)};
  replaceControlsElsewhere({10, 12, 13, 14}, theirs);
  editor::SaveResult result;
  Headless ui(withReportTables([&] { result = editor::saveReport(model); }));
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  EXPECT_EQ(result.outcome, editor::SaveResult::Saved);
  EXPECT_EQ(result.notSaved, (std::vector<std::int32_t>{1, 2, 4}));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "FIELDS NOT SAVED");
  EXPECT_EQ(
      ui.messages()[0].text,
      "These fields were deleted at another station, placed in a field deleted there, or are drops a designer "
      "has not saved, and have not been saved:|Body|Dropped in the body|Taken||The rest of the report has been saved.");
  EXPECT_EQ(storedRows(), (std::vector<std::vector<std::int32_t>>{
                              {11, 11, 5, 777}, {12, 12, 6, 20}, {14, 14, 6, 40}, {15, 15, 5, 300}}));
  ASSERT_EQ(model.RQ.records(), 2u);
  EXPECT_EQ(model.RQ.get(1)->CHILDID, 3);
  EXPECT_EQ(model.RQ.get(2)->RECORD.SysID, 15);
}

// Another station deletes the last control, Amount, and saves a new control in the same report,
// which takes its SysID. This station, still showing Amount, then saves it moved, untouched or
// deleted: the new control stays as the other station saved it, and Amount is named as not saved.
TEST(ReportSaving, AControlAddedElsewhereInPlaceOfOneDeletedThereIsNeitherOverwrittenNorErased) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 0, 6500, 9000, "1FIL", "Body"),
                                  control(11, 10, 5, "F", 100, 50, 1000, 200, "1FIL", "Amount")};
  const KErcfRecord theirs[] = {control(11, 10, 5, "F", 400, 80, 1500, 200, "1FIL", "Theirs")};
  enum class Here { Moved, Untouched, Deleted };
  for (Here here : {Here::Moved, Here::Untouched, Here::Deleted}) {
    SCOPED_TRACE(static_cast<int>(here));
    Reports reports(kOrderTypes, formats, controls);
    editor::PageModel model = reportFive();
    model.RQ.add(entry(1, 1, controls[0]));
    model.RQ.add(entry(2, 1, controls[1]));
    if (here == Here::Moved) model.RQ.get(2)->RECORD.XPOS = 700;
    if (here == Here::Deleted) model.RQ.get(2)->DELETE = 1;
    readWhenOpened(model);
    replaceControlsElsewhere({11}, theirs);
    editor::SaveResult result;
    Headless ui(withReportTables([&] { result = editor::saveReport(model); }));
    ui.answerMessage(Button::Ok);
    ui.press("?Go");
    EXPECT_EQ(result.outcome, editor::SaveResult::Saved);
    std::vector<KErcfRecord> stored = fixture::stored<KErcfRecord>(KErcfDecl, RCF_K__);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(fixture::sameRecord(stored[0], controls[0]));
    EXPECT_TRUE(fixture::sameRecord(stored[1], theirs[0])) << "the other station's control as it saved it";
    if (here == Here::Deleted) {
      EXPECT_TRUE(ui.messages().empty());
      continue;
    }
    EXPECT_EQ(result.notSaved, (std::vector<std::int32_t>{2}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "FIELDS NOT SAVED");
    EXPECT_NE(ui.messages()[0].text.find("|Amount|"), std::string::npos) << ui.messages()[0].text;
  }
}

// Another station deletes report 5 with its body; it may then make a new report, which takes the
// freed SysID (made at the same moment, as far as its date and time tell) with a body of its own.
TEST(ReportSaving, AReportDeletedMeanwhileIsNotWrittenAndTheUserIsTold) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 0, 6500, 9000, "1FIL", "Body")};
  for (bool headerReused : {false, true}) {
    SCOPED_TRACE(headerReused ? "a new report under its SysID" : "deleted");
    Reports reports(kOrderTypes, formats, controls);
    editor::PageModel model = reportFive();
    model.reportName = "Order";
    model.RQ.add(entry(1, 1, controls[0]));
    model.RQ.add(entry(2, 1, control(0, 0, 0, "F", 100)));
    readWhenOpened(model);
    fixture::deleteElsewhere(KErdfDecl, RDF_K__, formats[0]);
    const KErcfRecord itsBody[] = {control(20, 20, 5, "B", 0, 0, 6500, 9000, "1FIL", "Its body")};
    replaceControlsElsewhere({10},
                             headerReused ? std::span<const KErcfRecord>(itsBody) : std::span<const KErcfRecord>());
    if (headerReused) {
      KErdfRecord madeLater = letter(5, 1, "Made later");
      rt::Table headers(KErdfDecl, madeLater);
      headers.open();
      headers.add();
    }
    std::vector<std::string> left = fixture::storedBytes<KErdfRecord>(KErdfDecl, RDF_K__);
    for (std::string& r : fixture::storedBytes<KErcfRecord>(KErcfDecl, RCF_K__)) left.push_back(std::move(r));
    editor::SaveResult result;
    Headless ui(withReportTables([&] { result = editor::saveReport(model); }));
    ui.answerMessage(Button::Ok);
    ui.press("?Go");
    EXPECT_EQ(result.outcome, editor::SaveResult::ReportGone);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "REPORT DELETED");
    EXPECT_EQ(ui.messages()[0].text, "The report \"Order\" was deleted at another station!|Nothing has been saved.");
    std::vector<std::string> now = fixture::storedBytes<KErdfRecord>(KErdfDecl, RDF_K__);
    for (std::string& r : fixture::storedBytes<KErcfRecord>(KErcfDecl, RCF_K__)) now.push_back(std::move(r));
    EXPECT_EQ(now, left);
    EXPECT_EQ(model.RQ.get(2)->RECORD.SysID, 0);
  }
}

}  // namespace

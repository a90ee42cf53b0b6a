// Saving the page model into the report tables: numbering, parents, repeated saves, a failure in
// the middle, and a header changed meanwhile by another window.
#include "reports/editor/report_saving.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/guarded_open.h"
#include "tests/reports/editor/editor_test_support.h"

namespace {

using namespace rt::ui;
using namespace editortest;

const KErftRecord kTypes[] = {fileType(1, "ORD", "Orders")};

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

std::vector<std::vector<std::int32_t>> storedControls() {
  std::vector<std::vector<std::int32_t>> rows;
  for (const KErcfRecord& r : stored<KErcfRecord>(KErcfDecl, RCF_K__)) {
    rows.push_back({r.SysID, r.ParentSysid, r.RDF_SysID, r.XPOS});
  }
  return rows;
}

TEST(ReportSaving, NewControlsAreNumberedInQueueOrderUnderTheirParentsAndASecondSaveAddsNothing) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  Reports reports(kTypes, formats);
  editor::PageModel model = reportFive();
  model.RQ.add(entry(1, 1, control(0, 0, 0, "B", 0, 1125, 6500, 6750)));
  model.RQ.add(entry(2, 4, control(0, 0, 0, "F", 150, 40)));  // a member of the group after it
  model.RQ.add(entry(3, 3, control(0, 0, 0, "L", 70, 9000)));
  model.RQ.add(entry(4, 1, control(0, 0, 0, "G", 20, 30)));  // dropped into the body
  std::vector<bool> saved;
  Headless ui(withReportTables([&] {
    saved.push_back(editor::saveReport(model).outcome == editor::SaveResult::Saved);
    saved.push_back(editor::saveReport(model).outcome == editor::SaveResult::Saved);
  }));
  ui.press("?Go");
  EXPECT_EQ(saved, (std::vector<bool>{true, true}));
  EXPECT_EQ(storedControls(),
            (std::vector<std::vector<std::int32_t>>{{1, 1, 5, 0}, {2, 4, 5, 150}, {3, 3, 5, 70}, {4, 1, 5, 20}}));
  EXPECT_EQ(model.RQ.get(2)->RECORD.SysID, 2);
  EXPECT_EQ(model.RQ.get(2)->RECORD.ParentSysid, 4);
  EXPECT_EQ(stored<KErdfRecord>(KErdfDecl, RDF_K__)[0].TOPMARGIN, 500);
}

TEST(ReportSaving, AFailedWriteLeavesTheTablesAndTheModelAsTheyWere) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(10, 10, 5, "B"), control(11, 10, 5, "F", 10)};
  Reports reports(kTypes, formats, controls);
  editor::PageModel model = reportFive();
  model.RQ.add(entry(1, 1, controls[0]));
  model.RQ.add(entry(2, 1, controls[1]));
  model.RQ.get(2)->DELETE = 1;
  model.RQ.add(entry(3, 4, control(0, 0, 0, "F", 300)));  // a member of a group numbered after it
  model.RQ.add(entry(4, 1, control(0, 0, 0, "G", 200)));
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
  EXPECT_EQ(storedControls(), (std::vector<std::vector<std::int32_t>>{{10, 10, 5, 0}, {11, 10, 5, 10}}));
  EXPECT_EQ(stored<KErdfRecord>(KErdfDecl, RDF_K__)[0].TOPMARGIN, 1000);
  ASSERT_EQ(model.RQ.records(), 4u);
  EXPECT_EQ(model.RQ.get(2)->DELETE, 1);
  EXPECT_EQ(model.RQ.get(3)->RECORD.SysID, 0);
  EXPECT_EQ(model.RQ.get(4)->RECORD.SysID, 0);
}

TEST(ReportSaving, KeepsAHeaderNameChangedMeanwhileAndSetsTheMargins) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  Reports reports(kTypes, formats);
  editor::PageModel model = reportFive();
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

}  // namespace

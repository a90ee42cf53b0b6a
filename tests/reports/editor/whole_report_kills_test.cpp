// Every action of the editor that writes several records, each on a station killed before each of
// its file calls in turn: deleting a report, copying it, making a new one and saving the page. Every
// kill leaves both report tables as they were before the action or as the action leaves them, never
// a part of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "reports/editor/rdftu_gdi.h"
#include "tests/reports/editor/editor_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/kill_at_file_call.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;
using namespace editortest;

const KErftRecord kTypes[] = {fileType(1, "ORD", "Orders")};
const KErdfRecord kFormats[] = {letter(5, 1, "Doomed"), letter(6, 1, "Kept")};
const KErcfRecord kControls[] = {control(10, 10, 5, "B", 0, 1125, 6500, 6750, "1FIL", "Body"),
                                 control(11, 10, 5, "G", 3000, 3000, 1000, 200, "", "Group"),
                                 control(12, 11, 5, "F", 0, 0, 500, 200, "", "Member"),
                                 control(13, 13, 6, "B", 0, 1125, 6500, 6750, "1FIL", "Body"),
                                 control(14, 10, 5, "F", 1000, 500, 1000, 200, "", "Moved"),
                                 control(15, 10, 5, "F", 1000, 2000, 1000, 200, "", "Deleted")};

// Every record of both report tables, as bytes; a header's date and time of making left out, as
// they differ from run to run.
std::vector<std::string> bothTables() {
  std::vector<std::string> all;
  for (KErdfRecord header : stored<KErdfRecord>(KErdfDecl, RDF_K__)) {
    header.REPORTDATE = header.REPORTTIME = 0;
    all.emplace_back(header.view());
  }
  for (std::string& control : fixture::storedBytes<KErcfRecord>(KErcfDecl, RCF_K__)) all.push_back(std::move(control));
  return all;
}

struct Action {
  std::string what;
  std::function<void(Headless&)> reach;  // up to the press that writes
  std::function<void(Headless&)> act;    // the press that writes
};

void pickDoomed(Headless& ui) { chooseRow(ui.window("Select a Report"), "Doomed"); }

const Action kDelete{"Delete",
                     [](Headless& ui) {
                       pickDoomed(ui);
                       ui.answerMessage(Button::Yes);
                     },
                     [](Headless& ui) { ui.window("Select a Report").press("?Delete"); }};

const Action kCopy{"Copy",
                   [](Headless& ui) {
                     pickDoomed(ui);
                     ui.window("Select a Report").press("?Copy");
                     HeadlessWindow name = ui.window("Name for new report to COPY to");
                     name.type("?NewCode", "XY");
                     name.type("?NewName", "Copied");
                   },
                   [](Headless& ui) { ui.window("Name for new report to COPY to").press("?OK"); }};

const Action kNew{"New",
                  [](Headless& ui) {
                    ui.window("Select a Report").press("?New");
                    HeadlessWindow form = ui.window("New Report Header");
                    form.type("?RDF:RDFCode", "NE");
                    form.type("?RDF:ReportName", "New one");
                  },
                  [](Headless& ui) { ui.window("New Report Header").press("?OK"); }};

const Action kSave{"Save",
                   [](Headless& ui) {
                     pickDoomed(ui);
                     ui.window("Select a Report").press("?Select");
                     HeadlessWindow page = pageWindow(ui);
                     ui.answerPopup(1);  // Insert
                     ui.answerPopup(7);  // Constant
                     page.pointer(Event::MouseDown, kPageRegion, {100, 80}, Key::MouseRight);
                     ui.answerPopup(1);  // Exit from the insert menu that opens again
                     ui.window("Constant Properties").press("?Save");
                     Point deleted = placeOf(page, "Deleted");
                     page.pointer(Event::MouseDown, kPageRegion, {deleted.x + 1, deleted.y + 1});
                     page.pointer(Event::MouseUp, kPageRegion, {deleted.x + 1, deleted.y + 1});
                     ui.answerMessage(Button::Yes);
                     ui.answerMessage(Button::Yes);
                     page.key(Key::Delete);
                     Point moved = placeOf(page, "Moved");
                     page.pointer(Event::MouseDown, kPageRegion, {moved.x + 1, moved.y + 1});
                     page.pointer(Event::MouseUp, kPageRegion, {moved.x + 9, moved.y + 5});
                   },
                   [](Headless& ui) { pageWindow(ui).press("?Save"); }};

// A station that does `action`, killed at its `killAt`-th file call (0: never); its exit code is
// the number of file calls the action made.
std::function<int(const std::function<void()>&)> station(const Action& action, long killAt) {
  return [&action, killAt](const std::function<void()>&) {
    Headless ui(editor::RDFtuGDI);
    action.reach(ui);
    long counted = 0;
    {
      fixture::KillAtFileCall kill(killAt);
      action.act(ui);
      counted = fixture::KillAtFileCall::counted();
    }
    _exit(static_cast<int>(std::min(counted, 255L)));  // nothing more of the station is wanted
    return 0;
  };
}

// The action done once to count its file calls, then killed before each of them in turn.
void expectBeforeOrAfterAtEveryKill(const Action& action) {
  std::vector<std::string> before, after;
  long calls = 0;
  {
    Reports reports(kTypes, kFormats, kControls);
    before = bothTables();
    fixture::ChildProcess counting(station(action, 0));
    calls = counting.wait();
    after = bothTables();
  }
  ASSERT_NE(before, after) << "the action wrote nothing";
  ASSERT_GT(calls, 0);
  ASSERT_LT(calls, 255);
  ::testing::Test::RecordProperty("file_calls", static_cast<int>(calls));
  int asBefore = 0, asAfter = 0;
  for (long at = 1; at <= calls; ++at) {
    SCOPED_TRACE("killed at file call " + std::to_string(at) + " of " + std::to_string(calls));
    Reports reports(kTypes, kFormats, kControls);
    fixture::ChildProcess killed(station(action, at));
    ASSERT_EQ(killed.wait(), -1);
    std::vector<std::string> left = bothTables();
    if (left == before) {
      ++asBefore;
    } else {
      EXPECT_EQ(left, after);
      ++asAfter;
    }
  }
  EXPECT_GT(asBefore, 0);
  EXPECT_GT(asAfter, 0);
}

TEST(WholeReportKills, DeletingAReport) { expectBeforeOrAfterAtEveryKill(kDelete); }
TEST(WholeReportKills, CopyingAReport) { expectBeforeOrAfterAtEveryKill(kCopy); }
TEST(WholeReportKills, MakingANewReport) { expectBeforeOrAfterAtEveryKill(kNew); }
TEST(WholeReportKills, SavingThePage) { expectBeforeOrAfterAtEveryKill(kSave); }

}  // namespace

// The staff master and schedule browses and forms as a user works them: numbering of new records,
// cancelled inserts, unchanged changes, duplicate staff codes, two stations at once (a record
// deleted elsewhere included), the step locators, tab changes and forced refreshes among equal
// keys, long notes and the half-day option.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/transaction.h"
#include "shell/templates/field_recall.h"
#include "staff/browse_sts.h"
#include "staff/browse_stt.h"
#include "tests/staff/staff_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;
using namespace stafftest;

const KEsttRecord kStaff[] = {staffMember(1, "ABC", "Adams", "30000", 120), staffMember(3, "SAM", "Smith", "10000", 50),
                              staffMember(4, "SUE", "Sutton", "20000", 80),
                              staffMember(7, "TOM", "Tanner", "05000", 10)};

std::vector<std::int32_t> storedIds() {
  std::vector<std::int32_t> ids;
  for (const KEsttRecord& r : storedStaff()) ids.push_back(r.SYSID);
  return ids;
}

// Another station's change of the staff member with `id`: his name becomes `name`.
void renameElsewhere(std::int32_t id, std::string_view name) {
  KEsttRecord record;
  rt::Table table(KEsttDecl, record);
  table.open();
  record.SYSID = id;
  table.get(STT_BySysID);
  record.NAME = name;
  table.put();
}

TEST(StaffForm, TheFirstNewStaffMemberIsNumberedOneAndCancellingRemovesHim) {
  StaffTables tables;
  Headless ui(STTtu);
  EXPECT_EQ(ui.active().title(), "Browse the KEstt File");
  EXPECT_FALSE(ui.active().enabled("?CHANGE"));
  EXPECT_FALSE(ui.active().enabled("?DELETE"));
  ui.answerPopup(0);
  ui.active().click("?LIST", 0, Key::MouseRight);
  std::vector<std::vector<PopupItem>> popups = ui.popups();
  ASSERT_EQ(popups.size(), 1u);
  std::vector<std::string> items;
  for (const PopupItem& item : popups[0]) items.push_back((item.disabled ? "~" : "") + item.text);
  EXPECT_EQ(items, (std::vector<std::string>{"&Insert", "~&Change", "~&Delete"}));
  ui.press("?INSERT");
  HeadlessWindow form = ui.active();
  EXPECT_EQ(form.title(), "Adding a KEstt Record");
  EXPECT_EQ(rt::trim(form.value("?STT:SYSID")), "1");
  EXPECT_EQ(storedIds(), (std::vector<std::int32_t>{1}));  // stored as the form opened
  form.press("?CANCEL");
  EXPECT_TRUE(storedIds().empty());
}

TEST(StaffForm, ANewStaffMemberAfterADeleteTakesTheHighestNumberLeftPlusOne) {
  StaffTables tables(kStaff);
  Headless ui(STTtu);
  ui.active().scroll("?LIST", Event::ScrollBottom);
  ui.answerMessage(Button::Ok);
  ui.press("?DELETE");  // number 7
  EXPECT_EQ(ui.messages().at(0).caption, "Confirm Delete");
  ui.press("?INSERT");
  HeadlessWindow form = ui.active();
  EXPECT_EQ(rt::trim(form.value("?STT:SYSID")), "5");
  form.type("?STT:STAFFCODE", "new");
  form.type("?STT:NAME", "Newman");
  form.press("?OK");
  EXPECT_EQ(storedIds(), (std::vector<std::int32_t>{1, 3, 4, 5}));
  EXPECT_EQ(storedStaff().back().NAME.str(), "Newman");
  EXPECT_EQ(highlighted(ui.active(), "?LIST"), "5");  // the browse stands on the new record
}

TEST(StaffForm, AcceptingAnUnchangedRecordWritesNothingAndCompletes) {
  StaffTables tables(kStaff);
  Headless ui(STTtu);
  ui.press("?CHANGE");
  EXPECT_EQ(ui.active().title(), "Changing a KEstt Record");
  renameElsewhere(1, "Elsewhere");  // a write of the form would now meet a changed record
  ui.active().press("?OK");
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ui.active().title(), "Browse the KEstt File");
  EXPECT_EQ(storedStaff().front().NAME.str(), "Elsewhere");
}

TEST(StaffForm, AStaffCodeThatExistsInAnyCaseIsRefusedByItsKeyWhileBlankCodesMayRepeat) {
  StaffTables tables(kStaff);
  Headless ui(STTtu);
  ui.press("?INSERT");
  HeadlessWindow form = ui.active();
  form.type("?STT:STAFFCODE", "sam");
  ui.answerMessage(Button::Ok);
  form.press("?OK");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Duplicate Key Error");
  EXPECT_EQ(ui.messages()[0].text, "Adding this record creates a duplicate entry for the key:By Staff Code");
  EXPECT_TRUE(form.isOpen());
  form.type("?STT:STAFFCODE", "");
  form.press("?OK");
  ui.press("?INSERT");
  ui.active().press("?OK");  // a second blank code
  EXPECT_EQ(storedIds(), (std::vector<std::int32_t>{1, 3, 4, 7, 8, 9}));
  EXPECT_EQ(ui.messages().size(), 1u);
}

TEST(StaffForm, TheDistanceShowsOneDecimalAndKeepsWholeUnits) {
  StaffTables tables(kStaff);
  Headless ui(STTtu);
  ui.press("?CHANGE");
  HeadlessWindow form = ui.active();
  form.press("?TAB:5");
  EXPECT_EQ(rt::trim(form.value("?STT:DISTANCE")), "120.0");
  form.type("?STT:DISTANCE", "42.6");
  form.press("?OK");
  EXPECT_EQ(storedStaff().front().DISTANCE, 43);
}

TEST(StaffForm, TenThousandCharactersOfNotesAreStoredAndReadBackWhole) {
  StaffTables tables(kStaff);
  std::string notes;
  for (int i = 0; notes.size() < 10000; ++i) notes += std::to_string(i % 10);
  Headless ui(STTtu);
  ui.press("?CHANGE");
  ui.active().press("?TAB:6");
  ui.active().type("?STT:NOTES", notes);
  ui.active().press("?OK");
  EXPECT_EQ(storedStaff().front().NOTES.str(), notes);
  ui.press("?CHANGE");
  ui.active().press("?TAB:6");
  EXPECT_EQ(ui.active().value("?STT:NOTES"), notes);
}

// The first station has the change form open while the second saves the same staff member.
TEST(StaffStations, TheLaterSaveShowsTheOtherStationsValuesAndRecallBringsTheTypedOnesBack) {
  StaffTables tables(kStaff);
  fixture::ChildProcess other([](const std::function<void()>& ready) {
    ready();
    renameElsewhere(1, "Other station");
    return rt::errorCode();
  });
  other.waitReady();
  Headless ui(STTtu);
  ui.press("?CHANGE");
  HeadlessWindow form = ui.active();
  form.type("?STT:NAME", "This station");
  ASSERT_EQ(other.wait(), 0);
  ui.answerMessage(Button::Ok);
  form.press("?OK");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Record Was Not Updated") << ui.messages()[0].text;
  EXPECT_EQ(rt::trim(form.value("?STT:NAME")), "Other station");
  form.key(shell::FieldRecall::kCtrlApostrophe, "?STT:NAME");
  EXPECT_EQ(rt::trim(form.value("?STT:NAME")), "This station");
  form.press("?OK");
  EXPECT_FALSE(form.isOpen());
  EXPECT_EQ(storedStaff().front().NAME.str(), "This station");
}

TEST(StaffStations, ADeleteWhileAnotherStationHoldsTheTableKeepsTheRecord) {
  StaffTables tables(kStaff);
  fixture::ChildProcess holder([](const std::function<void()>& ready) {
    KEsttRecord record;
    rt::Table table(KEsttDecl, record);
    table.open();
    rt::logout(1, {&table});
    if (rt::errorCode() != 0) return 1;
    ready();
    rt::rollback();
    return 0;
  });
  holder.waitReady();
  Headless ui(STTtu);
  ui.answerMessage(Button::Ok);
  ui.answerMessage(Button::Ok);
  ui.answerMessage(Button::Cancel);
  ui.press("?DELETE");
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(ui.messages()[1].caption, "Transaction Framing Error");
  EXPECT_NE(ui.messages()[1].text.find("attempting to frame the delete transaction on KEstt.  Delete transaction"),
            std::string::npos);
  EXPECT_EQ(ui.messages()[2].caption, "Record Update Error");
  EXPECT_EQ(holder.wait(), 0);
  EXPECT_EQ(storedIds(), (std::vector<std::int32_t>{1, 3, 4, 7}));
}

// Another station deletes Smith; this one then changes or deletes him: Adams, Sutton and Tanner
// stay as they were.
TEST(StaffStations, AStaffMemberDeletedElsewhereIsNotChangedOrDeletedInPlaceOfAnother) {
  fixture::expectNothingActsInItsPlace(
      {.install = [] { return std::make_shared<StaffTables>(kStaff); },
       .window = STTtu,
       .title = "Browse the KEstt File",
       .deleteElsewhere = [] { fixture::deleteElsewhere(KEsttDecl, STT_BySysID, kStaff[1]); },
       .stored = [] { return fixture::storedBytes<KEsttRecord>(KEsttDecl, STT_BySysID); },
       .table = "KEstt"},
      fixture::changeAndDelete("?LIST", "?CHANGE", "?DELETE", 2, 2));
}

// Another station deletes Tanner, the last, and adds Newman, who takes his SysID: this station's
// Change or Delete of Tanner reaches nobody.
TEST(StaffStations, AStaffMemberAddedInPlaceOfOneDeletedElsewhereIsNotChangedOrDeleted) {
  fixture::expectNothingActsInItsPlace(
      {.install = [] { return std::make_shared<StaffTables>(kStaff); },
       .window = STTtu,
       .title = "Browse the KEstt File",
       .row = 4,
       .deleteElsewhere =
           [] {
             fixture::replaceElsewhere(KEsttDecl, STT_BySysID, kStaff[3], staffMember(7, "NEW", "Newman", "05000", 10));
           },
       .addedInItsPlace = "7",
       .stored = [] { return fixture::storedBytes<KEsttRecord>(KEsttDecl, STT_BySysID); },
       .table = "KEstt"},
      fixture::changeAndDelete("?LIST", "?CHANGE", "?DELETE", 2, 4));
}

TEST(ScheduleStations, AnEntryDeletedElsewhereIsNotChangedOrDeletedInPlaceOfAnother) {
  const KEstsRecord schedule[] = {scheduleEntry(1, "SAM", 80002, "A"), scheduleEntry(2, "ABC", 80001, "P"),
                                  scheduleEntry(3, "SUE", 90000, "A"), scheduleEntry(4, "TOM", 90001, "P")};
  fixture::expectNothingActsInItsPlace(
      {.install = [&] { return std::make_shared<StaffTables>(std::span<const KEsttRecord>{}, schedule); },
       .window = STStu,
       .title = "Browse the KEsts File",
       .row = 3,
       .deleteElsewhere = [&] { fixture::deleteElsewhere(KEstsDecl, STS_BySysID, schedule[2]); },
       .stored = [] { return fixture::storedBytes<KEstsRecord>(KEstsDecl, STS_BySysID); },
       .table = "KEsts"},
      fixture::changeAndDelete("?LIST", "?CHANGE", "?DELETE", 2, 3));
}

TEST(StaffBrowse, StepLocatorsJumpToAndStepThroughTheTypedCharacter) {
  struct Case {
    const char* tab;
    std::string typed;
    std::string code;  // of the highlighted staff member
  } cases[] = {
      {"?TAB:2", "s", "SAM"},                            // the first code at or after S
      {"?TAB:2", "ss", "SUE"},                           // S again steps while the codes begin with S
      {"?TAB:2", "sst", "TOM"}, {"?TAB:1", "4", "SUE"},  // a digit is the number sought
      {"?TAB:1", "5", "TOM"},   {"?TAB:1", "x", "ABC"},  // a non-digit seeks 0
      {"?TAB:3", "t", "TOM"},   {"?TAB:6", "9", "TOM"},  // the first distance of 9 or more: 10
  };
  StaffTables tables(kStaff);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.typed);
    Headless ui(STTtu);
    HeadlessWindow browse = ui.active();
    browse.press(c.tab);
    for (char typed : c.typed) browse.typeKey(typed, "?LIST");
    EXPECT_EQ(highlighted(browse, "?LIST", 1), c.code);
  }
}

// Adams, Baker and Carter share zip code and region: a new order, a regained focus and a new size
// keep Carter, found again by his place among them; once he is gone, the first of his values.
TEST(StaffBrowse, ANewOrderOrARefreshKeepsTheSelectedOneAmongEqualKeys) {
  std::vector<KEsttRecord> staff = {staffMember(1, "ADA", "Adams", "04101"), staffMember(2, "BAK", "Baker", "04101"),
                                    staffMember(3, "CAR", "Carter", "04101"), staffMember(4, "DUN", "Dunn", "04240")};
  for (KEsttRecord& member : staff) member.REGION = member.ZIP == "04101" ? "North" : "South";
  StaffTables tables(staff);
  Headless ui(STTtu);
  HeadlessWindow browse = ui.active();
  browse.press("?TAB:3");  // By Name
  browse.click("?LIST", 3);
  ASSERT_EQ(highlighted(browse, "?LIST", 3), "Carter");
  struct Step {
    const char* what;
    std::function<void()> act;
  } steps[] = {
      {"By Zip Code", [&] { browse.press("?TAB:4"); }},   {"By Region", [&] { browse.press("?TAB:5"); }},
      {"focus gained", [&] { browse.focus(); }},          {"resized", [&] { browse.resize({0, 0, 400, 220}); }},
      {"By Name again", [&] { browse.press("?TAB:3"); }},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(highlighted(browse, "?LIST", 3), "Carter") << step.what;
  }
  browse.press("?TAB:5");
  fixture::deleteElsewhere(KEsttDecl, STT_BySysID, staff[2]);
  browse.focus();
  EXPECT_EQ(highlighted(browse, "?LIST", 3), "Adams");
  EXPECT_EQ(browse.rows("?LIST").size(), 3u);
  EXPECT_TRUE(ui.messages().empty());
}

TEST(StaffBrowse, ChangingTheOrderKeepsTheSelectedStaffMember) {
  StaffTables tables(kStaff);
  Headless ui(STTtu);
  HeadlessWindow browse = ui.active();
  browse.press("?TAB:3");  // By Name: Adams, Smith, Sutton, Tanner
  browse.click("?LIST", 3);
  EXPECT_EQ(highlighted(browse, "?LIST", 3), "Sutton");
  browse.press("?TAB:4");  // By Zip Code: Tanner, Smith, Sutton, Adams
  EXPECT_EQ(highlighted(browse, "?LIST", 3), "Sutton");
  EXPECT_EQ(browse.choice("?LIST"), 3);
}

const KEstsRecord kSchedule[] = {scheduleEntry(1, "SAM", 80002, "A"), scheduleEntry(2, "ABC", 80001, "P"),
                                 scheduleEntry(3, "SUE", 90000, "A")};

TEST(ScheduleBrowse, LocatorsOnDatesAndNumbers) {
  // By System ID: 1 SAM 80002, 2 ABC 80001, 3 SUE 90000.
  struct Case {
    const char* tab;
    int row;  // chosen before typing
    std::string typed;
    std::string id;
  } cases[] = {
      {"?TAB:3", 2, "5", "2"},  // any real date is greater than 5: the first of the order
      {"?TAB:3", 1, "8", "1"},  // 80001 begins with 8: one line down, to 80002
      {"?TAB:3", 2, "8", "2"},  // from 80002 down to 90000, no 8: the first date of 8 or more
      {"?TAB:2", 1, "s", "1"},  // staff code S: SAM
      {"?TAB:2", 2, "s", "3"},  // SAM begins with S: one line down, to SUE
      {"?TAB:1", 1, "3", "3"},
  };
  StaffTables tables({}, kSchedule);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " " + std::to_string(c.row) + " " + c.typed);
    Headless ui(STStu);
    HeadlessWindow browse = ui.active();
    browse.press(c.tab);
    browse.click("?LIST", c.row);
    for (char typed : c.typed) browse.typeKey(typed, "?LIST");
    EXPECT_EQ(highlighted(browse, "?LIST"), c.id);
  }
}

TEST(ScheduleForm, TwoRecordsForOneStaffDateAndHalfDayWithALongNoteAndPmStoredAsP) {
  StaffTables tables;
  std::string notes(1000, 'n');
  Headless ui(STStu);
  for (int i = 0; i < 2; ++i) {
    ui.press("?INSERT");
    HeadlessWindow form = ui.active();
    EXPECT_EQ(form.title(), "Adding a KEsts Record");
    form.type("?STS:STAFFCODE", "ZZZ");  // no staff member has it
    form.type("?STS:INSTALLDATE", "03/15/2026");
    form.press("?STS:AMPM:RADIO2");
    form.type("?STS:NOTES", notes);
    form.press("?OK");
  }
  std::vector<KEstsRecord> stored = storedSchedule();
  ASSERT_EQ(stored.size(), 2u);
  for (const KEstsRecord& r : stored) {
    EXPECT_EQ(r.STAFFCODE.str(), "ZZZ");
    EXPECT_EQ(r.AMPM.str(), "P");
    EXPECT_EQ(r.NOTES.str(), notes);
  }
  EXPECT_EQ(stored[0].INSTALLDATE, stored[1].INSTALLDATE);
  auto rows = ui.active().rows("?LIST");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rt::trim(rows[0][2]), "03/15/2026");
  EXPECT_EQ(rt::trim(rows[0][3]), "P");
}

TEST(ScheduleForm, CancellingANewRecordRemovesIt) {
  StaffTables tables({}, kSchedule);
  Headless ui(STStu);
  ui.press("?INSERT");
  EXPECT_EQ(rt::trim(ui.active().value("?STS:SYSID")), "4");
  ui.active().press("?CANCEL");
  EXPECT_EQ(storedSchedule().size(), 3u);
}

}  // namespace

// The browse template as the report file type browse shows it: a page at a time, scrolling at
// both edges, page moves near the ends, locators, the thumb, tab switches, the list after an
// update form, an empty table, a list another station emptied, select mode and a read error.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "reports/dictionary/browse_rft.h"
#include "reports/dictionary/selection_lists.h"
#include "suite/varnix32/shared_globals.h"
#include "tests/reports/dictionary/dictionary_test_support.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;
using dicttest::firstColumn;

// File types 1..n, named "Type <letters>" so that name order differs from number order.
std::vector<KErftRecord> manyTypes(int n) {
  std::vector<KErftRecord> records;
  for (int i = 1; i <= n; ++i) {
    std::string name = std::string("Type ") + static_cast<char>('A' + (n - i) % 26) + std::to_string(i);
    records.push_back(dicttest::fileType(i, "T" + std::to_string(i), name));
  }
  return records;
}

std::vector<std::string> ids(int from, int to) {
  std::vector<std::string> result;
  for (int i = from; i <= to; ++i) result.push_back(std::to_string(i));
  return result;
}

std::string highlighted(const HeadlessWindow& w) {
  int row = w.choice("?LIST");
  auto rows = w.rows("?LIST");
  return row >= 1 && row <= static_cast<int>(rows.size())
             ? std::string(rt::trim(rows[static_cast<std::size_t>(row - 1)][0]))
             : "";
}

struct ManyRows : ::testing::Test {
  std::vector<KErftRecord> types = manyTypes(30);
  dicttest::Dictionary dictionary{types};
};

TEST_F(ManyRows, OpensOnTheFirstPageWithTheFirstRowHighlighted) {
  Headless ui(BrowseRFT);
  HeadlessWindow w = ui.active();
  EXPECT_EQ(w.title(), "Browse the KErft File");
  EXPECT_EQ(firstColumn(w.rows("?LIST")), ids(1, 11));
  EXPECT_EQ(highlighted(w), "1");
  EXPECT_TRUE(w.control("?LIST").vscroll);
  EXPECT_FALSE(w.visible("?SELECT:2"));
  EXPECT_EQ(MEM.KLPROCEDURENAME.str(), " BrowseRFT");
}

TEST_F(ManyRows, ScrollingAtTheEdgesMovesThePageByOneRow) {
  Headless ui(BrowseRFT);
  HeadlessWindow w = ui.active();
  w.scroll("?LIST", Event::ScrollUp);  // at the very top: nothing to read
  EXPECT_EQ(firstColumn(w.rows("?LIST")), ids(1, 11));
  for (int i = 0; i < 11; ++i) w.scroll("?LIST", Event::ScrollDown);
  EXPECT_EQ(firstColumn(w.rows("?LIST")), ids(2, 12));
  EXPECT_EQ(highlighted(w), "12");
  w.scroll("?LIST", Event::ScrollBottom);
  EXPECT_EQ(firstColumn(w.rows("?LIST")), ids(20, 30));
  EXPECT_EQ(highlighted(w), "30");
  w.scroll("?LIST", Event::ScrollDown);  // at the very bottom
  EXPECT_EQ(firstColumn(w.rows("?LIST")), ids(20, 30));
  EXPECT_EQ(highlighted(w), "30");
}

TEST_F(ManyRows, PageMovesNearTheEndsStopAtTheFirstAndLastRows) {
  Headless ui(BrowseRFT);
  HeadlessWindow w = ui.active();
  w.scroll("?LIST", Event::ScrollDown);
  w.scroll("?LIST", Event::ScrollDown);  // row 3 highlighted
  w.scroll("?LIST", Event::PageDown);
  EXPECT_EQ(firstColumn(w.rows("?LIST")), ids(12, 22));
  EXPECT_EQ(highlighted(w), "14");
  w.scroll("?LIST", Event::PageDown);  // only 8 more records: the page shifts by 8
  EXPECT_EQ(firstColumn(w.rows("?LIST")), ids(20, 30));
  EXPECT_EQ(highlighted(w), "25");  // row 3 moves on by the 3 rows not read
  w.scroll("?LIST", Event::PageDown);
  EXPECT_EQ(highlighted(w), "30");  // never past the last row
  w.scroll("?LIST", Event::PageUp);
  w.scroll("?LIST", Event::PageUp);
  EXPECT_EQ(firstColumn(w.rows("?LIST")), ids(1, 11));
  w.scroll("?LIST", Event::PageUp);
  EXPECT_EQ(highlighted(w), "1");  // never above the first row
}

TEST_F(ManyRows, TheIncrementalLocatorFindsTheTypedNumberAndBackspaceGoesBack) {
  Headless ui(BrowseRFT);
  HeadlessWindow w = ui.active();
  w.typeKey('1', "?LIST");
  w.typeKey('2', "?LIST");
  EXPECT_EQ(highlighted(w), "12");
  EXPECT_EQ(rt::trim(w.value("?RFT:SYSID")), "12");
  w.key(Key::Backspace, "?LIST", 8);
  EXPECT_EQ(highlighted(w), "1");
  w.typeKey('9', "?LIST");
  w.typeKey('9', "?LIST");  // beyond every number: the last page, its last row
  EXPECT_EQ(firstColumn(w.rows("?LIST")), ids(20, 30));
  EXPECT_EQ(highlighted(w), "30");
  w.scroll("?LIST", Event::ScrollUp);  // a scroll empties the locator
  EXPECT_EQ(rt::trim(w.value("?RFT:SYSID")), "0");
}

TEST_F(ManyRows, TextLocatorsCompareInCapitalsAndTheTypeKeepsFiveCharacters) {
  Headless ui(BrowseRFT);
  HeadlessWindow w = ui.active();
  w.press("?TAB:3");  // by name: "Type A26", "Type B25", ...
  w.typeKey('t', "?LIST");
  w.typeKey('y', "?LIST");
  w.typeKey('p', "?LIST");
  w.typeKey('e', "?LIST");
  w.typeKey(' ', "?LIST");
  w.typeKey('c', "?LIST");
  EXPECT_EQ(w.rows("?LIST")[static_cast<std::size_t>(w.choice("?LIST") - 1)][2], "Type C2");
  EXPECT_EQ(w.value("?RFT:FILETYPE"), "TYPE C");
  w.press("?TAB:4");  // by type
  for (char c : std::string("t2xyzq")) w.typeKey(c, "?LIST");
  EXPECT_EQ(w.value("?RFT:TYPE"), "T2XYZ");
  EXPECT_EQ(highlighted(w), "3");  // "T3" is the first type at or after "T2XYZ"
}

TEST_F(ManyRows, ATabSwitchKeepsTheHighlightedRecord) {
  Headless ui(BrowseRFT);
  HeadlessWindow w = ui.active();
  w.scroll("?LIST", Event::PageDown);
  w.scroll("?LIST", Event::ScrollDown);  // 13
  w.press("?TAB:3");
  EXPECT_EQ(highlighted(w), "13");
  EXPECT_EQ(w.value("?RFT:FILETYPE"), "");  // the new order's locator is empty
  w.press("?TAB:2");
  EXPECT_EQ(highlighted(w), "13");
}

TEST_F(ManyRows, TheThumbFollowsTheKeyValueAndADragLocatesByItsStop) {
  Headless ui(BrowseRFT);
  HeadlessWindow w = ui.active();
  EXPECT_EQ(w.control("?LIST").thumb, 0);
  w.scroll("?LIST", Event::ScrollBottom);
  EXPECT_EQ(w.control("?LIST").thumb, 100);
  w.thumb("?LIST", 50);  // stop 50 of 1..30 is 15
  EXPECT_EQ(highlighted(w), "15");
  w.thumb("?LIST", 0);
  EXPECT_EQ(highlighted(w), "1");
  w.thumb("?LIST", 100);
  EXPECT_EQ(highlighted(w), "30");
}

TEST_F(ManyRows, CloseAnswersCompletedAndPutsTheStatusTextBack) {
  std::int32_t response = 0;
  Headless ui([&] {
    BrowseRFT();
    response = GlobalResponse;
  });
  ui.press("?CLOSE");
  EXPECT_EQ(response, 1);
  EXPECT_EQ(MEM.KLPROCEDURENAME.str(), "Main Menu");
}

struct FewRows : ::testing::Test {
  std::vector<KErftRecord> types = {dicttest::fileType(2, "ORD", "Orders"), dicttest::fileType(5, "INV", "Invoices"),
                                    dicttest::fileType(7, "CRD", "Credits")};
  dicttest::Dictionary dictionary{types};
};

TEST_F(FewRows, AllRowsShowWithoutAScrollBarAndScrollingReadsNothing) {
  Headless ui(BrowseRFT);
  HeadlessWindow w = ui.active();
  EXPECT_EQ(firstColumn(w.rows("?LIST")), (std::vector<std::string>{"2", "5", "7"}));
  EXPECT_FALSE(w.control("?LIST").vscroll);
  w.scroll("?LIST", Event::PageDown);
  EXPECT_EQ(highlighted(w), "7");
  w.scroll("?LIST", Event::ScrollDown);
  EXPECT_EQ(firstColumn(w.rows("?LIST")), (std::vector<std::string>{"2", "5", "7"}));
  EXPECT_EQ(highlighted(w), "7");
}

TEST_F(FewRows, InsertNumbersTheNewTypeAndHighlightsItWhereItsKeyPutsIt) {
  Headless ui(BrowseRFT);
  ui.active().press("?TAB:3");
  ui.press("?INSERT:3");
  HeadlessWindow form = ui.active();
  EXPECT_EQ(form.title(), "Adding a KErft Record");
  EXPECT_EQ(rt::trim(form.value("?RFT:SYSID")), "8");
  form.type("?RFT:FILETYPE", "Deliveries");
  form.type("?RFT:TYPE", "DEL");
  form.press("?OK");
  HeadlessWindow w = ui.active();
  EXPECT_EQ(w.title(), "Browse the KErft File");
  auto rows = w.rows("?LIST");
  EXPECT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[static_cast<std::size_t>(w.choice("?LIST") - 1)][2], "Deliveries");
  auto onDisk = dicttest::stored<KErftRecord>(KErftDecl, RFT_K__);
  ASSERT_EQ(onDisk.size(), 4u);
  EXPECT_EQ(onDisk[3].SysID, 8);
  EXPECT_EQ(onDisk[3].FileType.str(), "Deliveries");
}

TEST_F(FewRows, ACancelledFormLeavesTableAndPageAsTheyWere) {
  Headless ui(BrowseRFT);
  ui.active().scroll("?LIST", Event::ScrollDown);
  ui.press("?INSERT:3");
  ui.active().type("?RFT:FILETYPE", "Never kept");
  ui.press("?CANCEL");
  EXPECT_EQ(dicttest::stored<KErftRecord>(KErftDecl, RFT_K__).size(), 3u);
  EXPECT_EQ(highlighted(ui.active()), "5");
  ui.press("?CHANGE:3");
  EXPECT_EQ(ui.active().title(), "Changing a KErft Record");
  ui.active().close();  // the close box of a change writes nothing
  EXPECT_EQ(dicttest::stored<KErftRecord>(KErftDecl, RFT_K__)[1].FileType.str(), "Invoices");
  EXPECT_EQ(highlighted(ui.active()), "5");
}

TEST_F(FewRows, AChangeMovesTheRowToItsNewPlaceAndADeleteRemovesIt) {
  Headless ui(BrowseRFT);
  ui.active().press("?TAB:3");  // by name: Credits, Invoices, Orders; Orders stays highlighted
  ui.press("?CHANGE:3");
  ui.active().type("?RFT:FILETYPE", "Zebra credits");
  ui.press("?OK");
  HeadlessWindow w = ui.active();
  EXPECT_EQ(firstColumn(w.rows("?LIST")), (std::vector<std::string>{"7", "5", "2"}));
  EXPECT_EQ(highlighted(w), "2");
  ui.answerMessage(Button::Ok);
  ui.press("?DELETE:3");
  EXPECT_EQ(ui.messages().back().caption, "Confirm Delete");
  EXPECT_EQ(firstColumn(w.rows("?LIST")), (std::vector<std::string>{"7", "5"}));
  EXPECT_EQ(highlighted(w), "5");
  EXPECT_EQ(dicttest::stored<KErftRecord>(KErftDecl, RFT_K__).size(), 2u);
}

TEST(EmptyTable, OnlyInsertIsOfferedAndTheBufferIsCleared) {
  dicttest::Dictionary dictionary{std::span<const KErftRecord>{}};
  std::string type;
  Headless ui(BrowseRFT);
  HeadlessWindow w = ui.active();
  EXPECT_TRUE(w.rows("?LIST").empty());
  EXPECT_FALSE(w.enabled("?CHANGE:3"));
  EXPECT_FALSE(w.enabled("?DELETE:3"));
  EXPECT_FALSE(w.enabled("?RFT:SYSID"));
  ui.answerPopup(0);
  w.click("?LIST", 0, Key::MouseRight);
  auto popups = ui.popups();
  ASSERT_EQ(popups.size(), 1u);
  std::vector<std::string> items;
  for (const PopupItem& item : popups[0]) items.push_back((item.disabled ? "~" : "") + item.text);
  EXPECT_EQ(items, (std::vector<std::string>{"&Insert", "~&Change", "~&Delete", "", "~&Select"}));
  w.key(Key::Delete, "?LIST");
  w.key(Key::CtrlEnter, "?LIST");
  EXPECT_EQ(ui.active().title(), "Browse the KErft File");  // no form opened
}

// Another station deletes every file type the list shows; the bottom or the top then reads the
// page afresh, empty, and it is as an empty table: Change, Delete and the locator entry disabled,
// the record buffer cleared, and no way of asking for a change or a delete opens a form. Once the
// other station adds a file type, a rebuild shows it and Change opens its form on it.
TEST(EmptiedElsewhere, AfterTheBottomOrTheTopNothingOpensAFormOnARecordThatIsGone) {
  const KErftRecord types[] = {dicttest::fileType(2, "ORD", "Orders"), dicttest::fileType(5, "INV", "Invoices"),
                               dicttest::fileType(7, "CRD", "Credits")};
  for (int end : {Event::ScrollBottom, Event::ScrollTop}) {
    SCOPED_TRACE(end == Event::ScrollBottom ? "bottom" : "top");
    dicttest::Dictionary dictionary{types};
    Headless ui(BrowseRFT);
    HeadlessWindow w = ui.active();
    w.click("?LIST", 2);
    ASSERT_EQ(rt::trim(w.value("?RFT:SYSID")), "0");  // a mouse selection clears the locator
    for (const KErftRecord& type : types) fixture::deleteElsewhere(KErftDecl, RFT_K__, type);
    w.scroll("?LIST", end);
    EXPECT_TRUE(w.rows("?LIST").empty());
    EXPECT_FALSE(w.enabled("?CHANGE:3"));
    EXPECT_FALSE(w.enabled("?DELETE:3"));
    EXPECT_FALSE(w.enabled("?RFT:SYSID"));
    EXPECT_THROW(w.press("?CHANGE:3"), ScriptError);
    EXPECT_THROW(w.press("?DELETE:3"), ScriptError);
    w.key(Key::CtrlEnter, "?LIST");
    w.key(Key::Delete, "?LIST");
    w.key(Key::MouseLeft2, "?LIST");
    for (int item : {2, 3}) {  // Change and Delete, greyed
      ui.answerPopup(item);
      w.click("?LIST", 0, Key::MouseRight);
    }
    for (const auto& popup : ui.popups()) {
      ASSERT_GE(popup.size(), 3u);
      EXPECT_TRUE(popup[1].disabled && popup[2].disabled);
    }
    EXPECT_EQ(ui.active().title(), "Browse the KErft File") << "no form opened";
    EXPECT_TRUE(ui.messages().empty());

    {
      KErftRecord added = dicttest::fileType(9, "QUO", "Quotes");
      rt::Table table(KErftDecl, added);
      table.open();
      table.add();
      ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    }
    w.press("?TAB:3");  // another order rebuilds the list
    EXPECT_EQ(firstColumn(w.rows("?LIST")), std::vector<std::string>{"9"});
    ASSERT_TRUE(w.enabled("?CHANGE:3"));
    w.press("?CHANGE:3");
    HeadlessWindow form = ui.active();
    EXPECT_EQ(form.title(), "Changing a KErft Record");
    EXPECT_EQ(form.value("?RFT:FILETYPE"), "Quotes");
    form.press("?CANCEL");
  }
}

TEST_F(FewRows, SelectModeOpensOnTheCallersRecordAndHandsTheChoiceBack) {
  std::int32_t response = 0;
  std::int32_t chosen = 0;
  Headless ui([&] {
    RFT.SysID = 4;  // no such type: the next higher one
    GlobalRequest = request::SelectRecord;
    SelectKErft();
    response = GlobalResponse;
    chosen = RFT.SysID;
  });
  HeadlessWindow w = ui.active();
  EXPECT_EQ(highlighted(w), "5");
  EXPECT_TRUE(w.visible("?SELECT"));
  w.key(Key::MouseLeft2, "?LIST");
  EXPECT_EQ(response, 1);
  EXPECT_EQ(chosen, 5);
}

// Select by double-click, Enter or the popup hands back exactly the highlighted record, whatever the
// incremental locator held, although the list has a new selection of its own still to take.
TEST(SelectWithALocator, DoubleClickEnterAndThePopupHandBackTheHighlightedRecord) {
  const KErftRecord types[] = {dicttest::fileType(1, "ORD", "Orders"), dicttest::fileType(2, "INV", "Invoices")};
  const KErfsRecord sections[] = {dicttest::section(10, 1, "Alpha"), dicttest::section(11, 1, "Apex"),
                                  dicttest::section(12, 1, "Beta"), dicttest::section(20, 2, "Header")};
  dicttest::Dictionary dictionary{types, sections};
  struct Case {
    const char* how;
    std::function<void(Headless&, HeadlessWindow&)> select;
    std::int32_t id, fileType;
    const char* name;
  } cases[] = {
      {"double-click", [](Headless&, HeadlessWindow& w) { w.key(Key::MouseLeft2, "?LIST"); }, 12, 1, "Beta"},
      {"Enter, which presses the default \"&Select\"", [](Headless&, HeadlessWindow& w) { w.key(Key::Enter, "?LIST"); },
       12, 1, "Beta"},
      {"popup on another row",
       [](Headless& ui, HeadlessWindow& w) {
         ui.answerPopup(1);
         w.click("?LIST", 4, Key::MouseRight);
       },
       20, 2, "Header"},
  };
  for (const Case& c : cases) {
    std::int32_t response = 0;
    KErfsRecord chosen;
    Headless ui([&] {
      GlobalRequest = request::SelectRecord;
      SelectKErfs();
      response = GlobalResponse;
      chosen = RFS;
    });
    HeadlessWindow w = ui.active();
    w.typeKey('1', "?LIST");
    w.typeKey('2', "?LIST");  // the locator on 12
    ASSERT_EQ(highlighted(w), "12") << c.how;
    c.select(ui, w);
    EXPECT_TRUE(ui.ended()) << c.how;
    EXPECT_EQ(response, 1) << c.how;
    EXPECT_EQ(chosen.SysID, c.id) << c.how;
    EXPECT_EQ(chosen.RFT_SysID, c.fileType) << c.how;
    EXPECT_EQ(chosen.SectionName.str(), c.name) << c.how;
  }
}

TEST_F(FewRows, AReadErrorClosesTheBrowseAfterWarning35) {
  std::int32_t response = 0;
  Headless ui([&] {
    BrowseRFT();
    response = GlobalResponse;
  });
  {
    std::fstream file(dictionary.folder() / "KERFT.BTV", std::ios::in | std::ios::out | std::ios::binary);
    std::string zeros(4096, '\0');
    file.seekp(0);
    file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
  ui.answerMessage(Button::Ok);
  ui.active().scroll("?LIST", Event::ScrollTop);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages()[0].caption, "Record Retrieval Error");
  EXPECT_NE(ui.messages()[0].text.find("from the KErft file"), std::string::npos);
  EXPECT_TRUE(ui.ended());
  EXPECT_EQ(response, 2);
}

}  // namespace

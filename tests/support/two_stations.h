// Two stations on one table, as users of two workstations meet them: the first has a list window
// open with a record highlighted, the second deletes that record through a table instance of
// its own (and may add another that takes its Sys ID), and the first then asks for it in one of
// the ways a user can. Nothing may act on another record in its place: every field of every
// record left stays as it was, the user is told, and the list shows the records that are there.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/base/text.h"
#include "runtime/data/table.h"
#include "runtime/ui/headless.h"
#include "tests/support/stored_records.h"

namespace fixture {

// Every field of every record a table holds, as bytes, in the order of `key`.
template <class Record>
std::vector<std::string> storedBytes(const rt::TableDecl& decl, const rt::KeyDecl& key) {
  std::vector<std::string> bytes;
  for (const Record& record : stored<Record>(decl, key)) bytes.emplace_back(record.view());
  return bytes;
}

// The second station deletes the record whose values of the unique `key` `record` holds.
template <class Record>
void deleteElsewhere(const rt::TableDecl& decl, const rt::KeyDecl& key, Record record) {
  rt::Table table(decl, record);
  table.open();
  table.get(key);
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  table.erase();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
}

// The second station deletes the record whose values of the unique `key` `record` holds, then
// adds `added` (which takes the deleted one's Sys ID, the highest + 1 once it is gone).
template <class Record>
void replaceElsewhere(const rt::TableDecl& decl, const rt::KeyDecl& key, const Record& record, Record added) {
  deleteElsewhere(decl, key, record);
  rt::Table table(decl, added);
  table.open();
  table.add();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
}

// One way the first station asks for the highlighted record, in its list window, and the message
// boxes that must follow (their captions), answered in turn with `answers` (OK when not given).
struct AskForRecord {
  std::string how;
  std::function<void(rt::ui::Headless&, rt::ui::HeadlessWindow&)> ask;
  std::vector<std::string> captions;
  std::vector<int> answers = {};
};

// The ways that hand the record on to a form or a caller: they show warning 35.
inline AskForRecord asking(std::string how, std::function<void(rt::ui::Headless&, rt::ui::HeadlessWindow&)> ask) {
  return {std::move(how), std::move(ask), {"Record Retrieval Error"}};
}

// Delete, confirmed, finds no record to delete; the retry it offers is declined.
inline AskForRecord deleting(std::string remove) {
  namespace Button = rt::ui::Button;
  return {"Delete",
          [remove](rt::ui::Headless&, rt::ui::HeadlessWindow& w) { w.press(remove); },
          {"Confirm Delete", "Delete Operation Error", "Record Update Error"},
          {Button::Ok, Button::Ok, Button::No}};
}

// Change by its button, by double click, by Ctrl+Enter and by the popup menu (its item
// `popupItem`; 0: the list has none), and Delete.
inline std::vector<AskForRecord> changeAndDelete(std::string list, std::string change, std::string remove,
                                                 int popupItem, int row) {
  using namespace rt::ui;
  std::vector<AskForRecord> ways = {
      asking("Change", [change](Headless&, HeadlessWindow& w) { w.press(change); }),
      asking("double click", [list](Headless&, HeadlessWindow& w) { w.key(Key::MouseLeft2, list); }),
      asking("Ctrl+Enter", [list](Headless&, HeadlessWindow& w) { w.key(Key::CtrlEnter, list); }),
      deleting(remove),
  };
  if (popupItem != 0) {
    ways.push_back(asking("popup Change", [list, popupItem, row](Headless& ui, HeadlessWindow& w) {
      ui.answerPopup(popupItem);
      w.click(list, row, Key::MouseRight);
    }));
  }
  return ways;
}

struct TwoStations {
  // A fresh installation for each way, kept while it is tried.
  std::function<std::shared_ptr<void>()> install;
  std::function<void()> window;  // what the first station runs
  std::string title;             // the title of its list window
  std::string list = "?LIST";
  int row = 2;             // the row highlighted: the record the second station deletes
  std::size_t column = 0;  // the column that tells the rows apart
  std::function<void()> deleteElsewhere;
  // Set when deleteElsewhere adds a record in the deleted one's place: the row is then the last
  // one, and the list shows the added record under this value of `column`.
  std::string addedInItsPlace = {};
  std::function<std::vector<std::string>()> stored;  // every record's bytes
  std::string table;                                 // the name the warnings give
  // Runs in the list window before its row is chosen (a tab, a form opened on the way).
  std::function<void(rt::ui::Headless&)> reach = {};
};

// Each way is tried on a fresh installation.
inline void expectNothingActsInItsPlace(const TwoStations& stations, const std::vector<AskForRecord>& ways) {
  using namespace rt::ui;
  for (const AskForRecord& way : ways) {
    SCOPED_TRACE(way.how);
    std::shared_ptr<void> installation = stations.install();
    Headless ui(stations.window);
    if (stations.reach) stations.reach(ui);
    HeadlessWindow w = ui.active();
    w.click(stations.list, stations.row);
    auto rows = w.rows(stations.list);
    bool replaced = !stations.addedInItsPlace.empty();
    if (replaced) {
      ASSERT_EQ(rows.size(), static_cast<std::size_t>(stations.row)) << "the record is the last one";
    } else {
      ASSERT_GT(rows.size(), static_cast<std::size_t>(stations.row)) << "the record is not the last one";
    }
    std::string target(rt::trim(rows[static_cast<std::size_t>(stations.row - 1)][stations.column]));
    stations.deleteElsewhere();
    std::vector<std::string> left = stations.stored();
    for (std::size_t a = 0; a < way.captions.size(); ++a) {
      ui.answerMessage(a < way.answers.size() ? way.answers[a] : Button::Ok);
    }
    way.ask(ui, w);
    std::vector<std::string> captions;
    for (const ShownMessage& message : ui.messages()) {
      captions.push_back(message.caption);
      if (message.caption == "Record Retrieval Error" || message.caption == "Delete Operation Error") {
        EXPECT_NE(message.text.find(stations.table), std::string::npos) << message.text;
      }
    }
    EXPECT_EQ(captions, way.captions);
    EXPECT_EQ(ui.active().title(), stations.title) << "no form opened, the list window stays";
    EXPECT_EQ(stations.stored(), left) << "every other record as it was";
    std::vector<std::string> shown;
    for (const auto& row : ui.active().rows(stations.list)) shown.emplace_back(rt::trim(row[stations.column]));
    if (replaced) {
      EXPECT_EQ(shown.size(), rows.size());
      EXPECT_EQ(std::count(shown.begin(), shown.end(), stations.addedInItsPlace), 1) << "the list shows the new one";
    } else {
      EXPECT_EQ(shown.size() + 1, rows.size());
      EXPECT_EQ(std::count(shown.begin(), shown.end(), target), 0) << "the list shows what is left";
    }
  }
}

}  // namespace fixture

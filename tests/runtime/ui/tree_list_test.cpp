// Tree lists: the user sees the rows no closed row hides and works in those; the procedure sees
// rows of its queue.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/shown_rows.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

using Texts = std::vector<std::string>;

TEST(UiShownRows, ARowIsHiddenBelowAClosedShallowerRowUntilARowOfItsLevelOrShallower) {
  struct Case {
    std::vector<int> levels;
    std::vector<int> shown;  // queue rows
  };
  const Case cases[] = {
      {{1, 2, 2, 1}, {1, 2, 3, 4}},
      {{-1, 2, 2, 1, 2}, {1, 4, 5}},
      {{1, -2, 3, 3, 2, -1, 2}, {1, 2, 5, 6}},
      {{-1, -2, 3, 2, 1}, {1, 5}},        // a closed row inside a closed one
      {{1, -2, 3, -1, 2, 2}, {1, 2, 4}},  // the last closed row hides to the end
      {{0, -1, 2, 1, 2}, {1, 2, 4, 5}},   // a root at level 0 is never closed
      {{-1}, {1}},                        // closed with nothing below: shown
  };
  for (const Case& c : cases) {
    std::vector<ListRow> rows;
    for (int level : c.levels) rows.push_back(ListRow{{}, level});
    ShownRows shown;
    shown.show(rows, true);
    std::vector<int> got;
    for (int n = 1; n <= shown.count(); ++n) got.push_back(shown.queueRow(n));
    EXPECT_EQ(got, c.shown) << "levels " << ::testing::PrintToString(c.levels);
    EXPECT_EQ(shown.of(rows).size(), c.shown.size());
    for (std::size_t n = 0; n < c.shown.size(); ++n) EXPECT_EQ(shown.shownRow(c.shown[n]), static_cast<int>(n) + 1);
  }
  ShownRows plain;
  plain.show({ListRow{{}, -1}, ListRow{{}, 2}}, false);  // a plain list shows every row
  EXPECT_EQ(plain.count(), 2);
  EXPECT_EQ(plain.queueRow(2), 2);
}

struct Row {
  String<20> name;
  std::int32_t level = 0;
};

Queue<Row> treeRows() {
  Queue<Row> rows{{queueField("NAME", &Row::name), queueField("LEVEL", &Row::level)}};
  for (const Row& row :
       {Row{"Sales", -1}, Row{"Invoice", -2}, Row{"Lines", 3}, Row{"Credit", 2}, Row{"Stock", 1}, Row{"Count", 2}}) {
    rows.add(row);
  }
  return rows;
}

// A window with one tree list over the queue
//   1 Sales -1, 2 Invoice -2, 3 Lines 3, 4 Credit 2, 5 Stock 1, 6 Count 2
// whose procedure logs each list event with the choice it reads, and whose buttons select the
// hidden row 3, close row 5 and log the choice.
struct TreeList : ::testing::Test {
  Queue<Row> rows = treeRows();
  Texts log;
  std::string mouse_row;
  Headless ui{[this] {
    Window w(window("Tree", {0, 0, 200, 120})
                 .controls({list("?List", {0, 0, 200, 80}, "100LT@s20@").from(rows),
                            button("?Pick", "Pick", {0, 90, 40, 12}), button("?Fold", "Fold", {50, 90, 40, 12}),
                            button("?Read", "Read", {100, 90, 40, 12})}));
    w.open();
    int list = w.number("?List");
    while (w.accept()) {
      if (accepted() == w.number("?Pick")) w.select(list, 3);
      if (accepted() == w.number("?Fold")) rows.get(5)->level = -1;
      if (accepted() == w.number("?Read")) log.push_back("read " + std::to_string(w.choice(list)));
      if (field() != list) continue;
      mouse_row = w.prop(list, Prop::MouseRow);
      std::string name = event() == Event::NewSelection ? "new"
                         : event() == Event::Expanded   ? "expanded"
                         : event() == Event::Contracted ? "contracted"
                         : event() == Event::ScrollUp   ? "up"
                                                        : "";
      if (!name.empty()) log.push_back(name + " " + std::to_string(w.choice(list)));
    }
  }};

  HeadlessWindow tree() const { return ui.window("Tree"); }
  // Each row the user sees, as its level and name.
  Texts shown() const {
    Texts texts;
    for (const ListRow& row : tree().control("?List").rows) {
      texts.push_back(std::to_string(row.level) + " " + row.cells[0].text);
    }
    return texts;
  }
  Texts levels() const {
    Texts texts;
    for (const Row& row : rows) texts.push_back(std::to_string(row.level));
    return texts;
  }
};

TEST_F(TreeList, ClosedRowsHideTheirRowsAndTheUserOpensAndClosesThemInTheQueue) {
  EXPECT_EQ(shown(), (Texts{"-1 Sales", "1 Stock", "2 Count"}));
  tree().expand("?List", 1);
  EXPECT_EQ(shown(), (Texts{"1 Sales", "-2 Invoice", "2 Credit", "1 Stock", "2 Count"}));
  tree().expand("?List", 2);
  EXPECT_EQ(shown(), (Texts{"1 Sales", "2 Invoice", "3 Lines", "2 Credit", "1 Stock", "2 Count"}));
  tree().contract("?List", 1);  // Invoice stays open below the closed Sales
  EXPECT_EQ(shown(), (Texts{"-1 Sales", "1 Stock", "2 Count"}));
  EXPECT_EQ(levels(), (Texts{"-1", "2", "3", "2", "1", "2"}));
  tree().contract("?List", 3);  // Count has nothing below it: it stays open
  tree().expand("?List", 1);
  EXPECT_EQ(shown().size(), 6u);
  // Each event names the queue row, which the user's row became the choice of.
  EXPECT_EQ(log, (Texts{"expanded 1", "expanded 2", "contracted 1", "contracted 6", "expanded 1"}));
  EXPECT_EQ(tree().choice("?List"), 1);
}

TEST_F(TreeList, TheChoiceAndTheRowUnderThePointerAreQueueRowsAndUpAndDownStepThroughShownRows) {
  tree().choose("?List", 2);  // Stock
  EXPECT_EQ(log.back(), "new 5");
  tree().key(Key::Down, "?List");
  EXPECT_EQ(log.back(), "new 6");
  tree().key(Key::Up, "?List");
  tree().key(Key::Up, "?List");
  tree().key(Key::Up, "?List");  // at the top: the list scrolls
  EXPECT_EQ(log, (Texts{"new 5", "new 6", "new 5", "new 1", "up 1"}));
  tree().click("?List", 3, Key::MouseRight);
  EXPECT_EQ(mouse_row, "6");
  EXPECT_EQ(log.back(), "new 6");
  EXPECT_EQ(tree().choice("?List"), 3);  // the front highlights the third row it shows
  tree().choose("?List", 1);
  tree().key(Key::CtrlRight, "?List");  // not alerted: opens the chosen row
  EXPECT_EQ(log.back(), "expanded 1");
  EXPECT_EQ(shown().size(), 5u);
  tree().key(Key::Down, "?List");
  EXPECT_EQ(log.back(), "new 2");
}

TEST_F(TreeList, AHiddenRowTheProcedureSelectsShowsAsTheClosedRowAboveItAndIsReadBackSo) {
  tree().press("?Pick");  // Lines, below the closed Invoice below the closed Sales
  EXPECT_EQ(tree().choice("?List"), 1);
  tree().press("?Read");
  EXPECT_EQ(log.back(), "read 1");
  tree().expand("?List", 1);
  tree().expand("?List", 2);
  tree().choose("?List", 6);  // Count
  tree().press("?Fold");      // the procedure closes Stock above it
  EXPECT_EQ(shown().back(), "-1 Stock");
  EXPECT_EQ(tree().choice("?List"), 5);
  tree().press("?Read");
  EXPECT_EQ(log.back(), "read 5");
}

}  // namespace
}  // namespace rt::ui

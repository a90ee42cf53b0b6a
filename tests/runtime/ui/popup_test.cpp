/*
 * Checks how the description string of a popup menu becomes a tree of items, and which number each
 * item that can be chosen gets. Each test parses a string, then either flattens the tree into
 * "number:text" pairs to compare the whole numbering at once, or looks at single items and finds
 * them by number.
 */
#include "runtime/ui/popup.h"

#include <gtest/gtest.h>

namespace rt::ui {
namespace {

std::vector<std::string> numbered(const std::vector<PopupItem>& items) {
  std::vector<std::string> out;
  for (const PopupItem& item : items) {
    // Number 0 marks separators and submenu titles. They leave no pair, but a title's inner items
    // are still visited here, in menu order.
    if (item.number) out.push_back(std::to_string(item.number) + ":" + item.text);
    for (std::string& inner : numbered(item.items)) out.push_back(std::move(inner));
  }
  return out;
}

TEST(UiPopup, NumbersSkipSeparatorsAndSubmenuTitles) {
  auto items = parsePopup(
      "Insert|-|Page View{-Only One Page|+First Page Only|-All Pages}|Margins|-|Properties|"
      "Delete|-|-Name1|+Name2|-|}");
  EXPECT_EQ(numbered(items),
            (std::vector<std::string>{"1:Insert", "2:Only One Page", "3:First Page Only", "4:All Pages", "5:Margins",
                                      "6:Properties", "7:Delete", "8:Name1", "9:Name2"}));
  ASSERT_EQ(items[2].text, "Page View");
  EXPECT_EQ(items[2].number, 0);
  EXPECT_TRUE(items[2].items[1].checked);
  EXPECT_TRUE(items[2].items[0].checkable);
  EXPECT_FALSE(items[2].items[0].checked);
  EXPECT_TRUE(items[1].separator);
}

TEST(UiPopup, GreyedItemsKeepTheirNumberAndAccessLetter) {
  auto items = parsePopup("&Insert|~&Change|~&Delete|-|~&Select");
  // Five items but four numbers: the separator at index 3 takes none, so Select at index 4 is
  // number 4.
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[1].text, "&Change");
  EXPECT_TRUE(items[1].disabled);
  EXPECT_EQ(items[4].number, 4);
  EXPECT_EQ(findPopupItem(items, 4)->text, "&Select");
  EXPECT_EQ(findPopupItem(items, 5), nullptr);
}

TEST(UiPopup, NestedSubmenus) {
  auto items = parsePopup("A{B{C|D}|E}|F");
  EXPECT_EQ(numbered(items), (std::vector<std::string>{"1:C", "2:D", "3:E", "4:F"}));
}

}  // namespace
}  // namespace rt::ui

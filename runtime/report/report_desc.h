// Report descriptions, written in C++ as data: the page, the report's font, and bands of placed
// items.
//
//   ReportDesc desc{.title = "Batches", .page = letterLandscape, .font = {"Arial", 8},
//                   .header = {300, {text({0, 0, 4000, 250}, "Batches").font("Arial", 12, Bold)}},
//                   .footer = {200, {pageNumber({0, 0, 1500, 200}, "@pPage <<<#p")}}};
//   Band detail{170, {field({0, 0, 10000, 170}, warning)}};
//
// Places and sizes are thousandths of an inch: an item's from the top left corner of its band,
// a band's across the page between the margins. A text item shows a constant text, a variable's
// value as the band is printed (through a picture, when one is given; trailing blanks dropped) or
// the page number through a picture; a box may have a fill; a line runs from the item's top left
// corner across its size.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/bound_value.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/print_document.h"

namespace rt::report {

class Item {
 public:
  Item(ui::PageItemKind kind, ui::Rect at);

  Item& font(std::string_view face, int size = 0, int style = 0);
  Item& align(ui::Align a);
  Item& colour(int c);
  Item& fill(int c);
  Item& lineWidth(int w);

  ui::PageItem placed;  // the item as it lands on a page, its place relative to the band
  std::shared_ptr<BoundValue> value = {};
  std::string picture = {};
  bool page_number = false;
};

Item text(ui::Rect at, std::string text);
Item field(ui::Rect at, std::shared_ptr<BoundValue> value, std::string picture = {});
template <class T>
Item field(ui::Rect at, T& variable, std::string picture = {}) {
  return field(at, bindingOf(variable), std::move(picture));
}
Item pageNumber(ui::Rect at, std::string picture);
Item box(ui::Rect at);
Item line(ui::Rect at);

struct Band {
  int height = 0;
  std::vector<Item> items = {};
};

struct PageStyle {
  int width = 0;  // the paper as the pages lie
  int height = 0;
  int margin = 0;  // on every side
};
// US Letter landscape with half-inch margins.
inline constexpr PageStyle letterLandscape{11000, 8500, 500};

struct ReportDesc {
  std::string title = {};
  PageStyle page = letterLandscape;
  ui::Font font = {};  // of every item that names none
  Band header = {};    // at the top of every page
  Band footer = {};    // at the foot of every page
};

}  // namespace rt::report

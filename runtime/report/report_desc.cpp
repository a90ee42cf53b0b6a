/*
 * Builders for the placed items of a report's bands. Each free function makes an Item of one kind,
 * and the setters change its placed part and return the same item, so calls can be chained inside
 * a band's list.
 */
#include "runtime/report/report_desc.h"

#include <utility>

namespace rt::report {

Item::Item(ui::PageItemKind kind, ui::Rect at) { placed = ui::PageItem{.kind = kind, .at = at}; }

// Sets all three together: a call with the face alone puts size and style to 0.
Item& Item::font(std::string_view face, int size, int style) {
  placed.font.face = face;
  placed.font.size = size;
  placed.font.style = style;
  return *this;
}

Item& Item::align(ui::Align a) {
  placed.align = a;
  return *this;
}

Item& Item::colour(int c) {
  placed.colour = c;
  return *this;
}

Item& Item::fill(int c) {
  placed.fill = c;
  return *this;
}

Item& Item::lineWidth(int w) {
  placed.line_width = w;
  return *this;
}

Item text(ui::Rect at, std::string text) {
  Item item(ui::PageItemKind::Text, at);
  item.placed.text = std::move(text);
  return item;
}

Item field(ui::Rect at, std::shared_ptr<BoundValue> value, std::string picture) {
  Item item(ui::PageItemKind::Text, at);
  item.value = std::move(value);
  item.picture = std::move(picture);
  return item;
}

Item pageNumber(ui::Rect at, std::string picture) {
  Item item(ui::PageItemKind::Text, at);
  item.picture = std::move(picture);
  // The item is a Text without a value; this flag tells it from a field.
  item.page_number = true;
  return item;
}

Item box(ui::Rect at) { return Item(ui::PageItemKind::Box, at); }
Item line(ui::Rect at) { return Item(ui::PageItemKind::Line, at); }

}  // namespace rt::report

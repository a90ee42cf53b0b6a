// A report laid out into pages, as it crosses to the front for its print preview.
//
// Places and sizes are thousandths of an inch from the top left corner of the paper. Every item
// lies inside its page; a text is drawn on one line, clipped at its rectangle.
#pragma once

#include <string>
#include <vector>

#include "runtime/ui/front.h"

namespace rt::ui {

enum class PageItemKind { Text, Line, Box };

struct PageItem {
  PageItemKind kind = PageItemKind::Text;
  Rect at = {};  // a line runs from (x, y) to (x + width, y + height)
  Font font = {};
  Align align = Align::Left;
  std::string text = {};
  int colour = -1;      // text and line colour, a box's border; -1 black for texts and lines, none for a box
  int fill = -1;        // a box's fill; -1 none
  int line_width = 10;  // lines and box borders
  bool operator==(const PageItem&) const = default;
};

struct PrintPage {
  std::vector<PageItem> items = {};
  bool operator==(const PrintPage&) const = default;
};

struct PrintDocument {
  std::string title = {};  // the print job's name
  int width = 0;           // the paper, as the pages lie (landscape: wider than high)
  int height = 0;
  std::vector<PrintPage> pages = {};
  bool operator==(const PrintDocument&) const = default;
};

}  // namespace rt::ui

/*
 * Builds a paged document in memory from bands of items and hands it to a preview dialog. open
 * starts an empty document, print adds detail bands downwards and turns the page when one no
 * longer fits, and endPage puts the footer on the last page before preview. beginPage, print and
 * endPage all draw through place, which writes to the document's last page, so a page must exist
 * first. y_ holds the next free position, and page_open_ tells whether that page still takes
 * details.
 */
#include "runtime/report/report.h"

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/ui/dialogs.h"

namespace rt::report {
namespace {

// The part of `at` that lies inside `bounds`; an empty rectangle when none does.
ui::Rect inside(ui::Rect at, const ui::Rect& bounds) {
  int left = std::max(at.x, bounds.x);
  int top = std::max(at.y, bounds.y);
  int right = std::min(at.x + at.width, bounds.x + bounds.width);
  int bottom = std::min(at.y + at.height, bounds.y + bounds.height);
  // Sizes never go below zero, so the clamps in place get a lower bound no greater than the upper.
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

std::string itemText(const Item& item, int page) {
  if (item.page_number) return format(Value::number(Decimal(page)), item.picture);
  if (!item.value) return item.placed.text;
  // A text variable's trailing blanks would move a right-aligned or centred text off its place.
  Value value = item.value->get();
  return std::string(clip(item.picture.empty() ? value.asText() : format(value, item.picture)));
}

}  // namespace

Report::Report(const ReportDesc& desc) : desc_(desc), document_(std::make_shared<ui::PrintDocument>()) {}

void Report::open() {
  document_ = std::make_shared<ui::PrintDocument>();
  document_->title = desc_.title;
  document_->width = desc_.page.width;
  document_->height = desc_.page.height;
  page_open_ = false;
}

int Report::pageCount() const { return static_cast<int>(document_->pages.size()); }

int Report::pageBottom() const { return desc_.page.height - desc_.page.margin - desc_.footer.height; }

void Report::beginPage() {
  document_->pages.emplace_back();
  page_open_ = true;
  y_ = desc_.page.margin;
  place(desc_.header, y_);
  y_ += desc_.header.height;
}

void Report::print(const Band& detail) {
  if (!page_open_) beginPage();
  // A band taller than a whole page goes on a page of its own, cut at its foot.
  if (y_ + detail.height > pageBottom() && y_ > desc_.page.margin + desc_.header.height) {
    endPage();
    beginPage();
  }
  place(detail, y_);
  y_ += detail.height;
}

void Report::endPage() {
  // A report without details still gets one page with header and footer; a second call in a row
  // adds another such page.
  if (!page_open_) beginPage();
  place(desc_.footer, pageBottom());
  page_open_ = false;
}

void Report::place(const Band& band, int top) {
  const PageStyle& page = desc_.page;
  ui::Rect printable{page.margin, page.margin, page.width - 2 * page.margin, page.height - 2 * page.margin};
  ui::Rect bandArea = inside({page.margin, top, printable.width, band.height}, printable);
  ui::PrintPage& into = document_->pages.back();
  // The page being filled is already in the list, so numbers start at 1.
  int number = pageCount();
  for (const Item& item : band.items) {
    ui::PageItem placed = item.placed;
    placed.at.x += bandArea.x;
    placed.at.y += top;
    if (placed.kind == ui::PageItemKind::Line) {
      // A line keeps its direction; its ends are held inside the band.
      int x2 = std::clamp(placed.at.x + placed.at.width, bandArea.x, bandArea.x + bandArea.width);
      int y2 = std::clamp(placed.at.y + placed.at.height, bandArea.y, bandArea.y + bandArea.height);
      placed.at.x = std::clamp(placed.at.x, bandArea.x, bandArea.x + bandArea.width);
      placed.at.y = std::clamp(placed.at.y, bandArea.y, bandArea.y + bandArea.height);
      placed.at.width = x2 - placed.at.x;
      placed.at.height = y2 - placed.at.y;
    } else {
      placed.at = inside(placed.at, bandArea);
      if (placed.at.width == 0 || placed.at.height == 0) continue;
    }
    if (placed.font.face.empty()) placed.font.face = desc_.font.face;
    if (placed.font.size == 0) placed.font.size = desc_.font.size;
    if (placed.font.style == 0) placed.font.style = desc_.font.style == 0 ? ui::font_style::Normal : desc_.font.style;
    // Variables are read here, so the page keeps the value they had when the band was placed.
    if (placed.kind == ui::PageItemKind::Text) placed.text = itemText(item, number);
    into.items.push_back(std::move(placed));
  }
}

bool Report::preview() {
  ui::DialogRequest request;
  request.kind = ui::DialogKind::Preview;
  request.caption = desc_.title;
  request.document = document_;
  return ui::ask(std::move(request)).confirmed;
}

void Report::close() {
  // A new document, not null, keeps pageCount valid after closing.
  document_ = std::make_shared<ui::PrintDocument>();
  page_open_ = false;
}

}  // namespace rt::report

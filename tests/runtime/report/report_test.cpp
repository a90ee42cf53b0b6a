// Reports laid out into pages: header and footer on every page, the page break, page numbers,
// values taken as each band prints, items held inside the page, and the preview asked of the
// front.
#include "runtime/report/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base/fixed_string.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/window.h"

namespace rt::report {
namespace {

using ui::PageItem;
using ui::PageItemKind;

// The fields in desc and detail refer to line and stamp, and pick up what these hold when the band
// prints. Both are declared first because members are constructed in that order.
struct Lines {
  String<40> line;
  String<10> stamp;
  ReportDesc desc{.title = "Lines",
                  .page = {4000, 3000, 250},  // 2500 high between the margins
                  .font = {.face = "Arial", .size = 8},
                  .header = {400, {text({0, 0, 3500, 200}, "Title"), box({0, 250, 3500, 150}).fill(0xC0C0C0)}},
                  .footer = {200, {pageNumber({0, 0, 1000, 200}, "@pPage <<<#p"), field({2000, 0, 1500, 200}, stamp)}}};
  Band detail{200, {field({0, 0, 3500, 200}, line)}};
};

// Boxes and lines are left out, so an index into this result is not an index into page.items.
std::vector<std::string> texts(const ui::PrintPage& page) {
  std::vector<std::string> result;
  for (const PageItem& item : page.items) {
    if (item.kind == PageItemKind::Text) result.push_back(item.text);
  }
  return result;
}

TEST(Report, BandsFillPagesBetweenHeaderAndFooterAndEveryPageCarriesBoth) {
  Lines l;
  Report report(l.desc);
  report.open();
  l.stamp = "first";
  // 2500 - 400 header - 200 footer leaves room for 9 lines of 200 on a page.
  for (int i = 1; i <= 20; ++i) {
    // Twenty lines at nine to a page fill pages of 9, 9 and 2.
    l.line = "Line " + std::to_string(i);
    report.print(l.detail);
  }
  // Set before endPage, so the last footer prints it, while the first page's footer was already
  // laid out with the earlier value.
  l.stamp = "last";
  report.endPage();
  const ui::PrintDocument& doc = report.document();
  EXPECT_EQ(doc.title, "Lines");
  EXPECT_EQ(doc.width, 4000);
  ASSERT_EQ(doc.pages.size(), 3u);
  std::vector<std::string> first = texts(doc.pages[0]);
  // The title, nine lines, the page number and the stamp make 12 texts.
  ASSERT_EQ(first.size(), 12u);
  EXPECT_EQ(first.front(), "Title");
  EXPECT_EQ(first[1], "Line 1");
  EXPECT_EQ(first[9], "Line 9");
  // The places <<<# of the picture are four wide and right-aligned, so page 1 comes with three
  // blanks before the digit, after the blank that follows "Page".
  EXPECT_EQ(first[10], "Page    1");
  EXPECT_EQ(first[11], "first");  // the footer takes its values as its page ends
  std::vector<std::string> last = texts(doc.pages[2]);
  EXPECT_EQ(last, (std::vector<std::string>{"Title", "Line 19", "Line 20", "Page    3", "last"}));
  // The second page's first line sits right under the header; the footer rests on the margin.
  const PageItem& line10 = doc.pages[1].items[2];
  EXPECT_EQ(line10.text, "Line 10");
  // The top margin of 250 and the header of 400 put the first line at 650.
  EXPECT_EQ(line10.at, (ui::Rect{250, 650, 3500, 200}));
  EXPECT_EQ(doc.pages[1].items.back().at.y, 3000 - 250 - 200);
  EXPECT_EQ(line10.font.face, "Arial");
  EXPECT_EQ(line10.font.size, 8);
  EXPECT_EQ(doc.pages[0].items[1].kind, PageItemKind::Box);
  EXPECT_EQ(doc.pages[0].items[1].fill, 0xC0C0C0);
}

TEST(Report, AReportWithoutDetailHasOnePageOfHeaderAndFooter) {
  Lines l;
  Report report(l.desc);
  report.open();
  report.endPage();
  ASSERT_EQ(report.pageCount(), 1);
  // The empty stamp still yields a text item, with nothing in it.
  EXPECT_EQ(texts(report.document().pages[0]), (std::vector<std::string>{"Title", "Page    1", ""}));
  report.close();
  EXPECT_EQ(report.pageCount(), 0);
}

// Positions in a band count from the left margin, so an item's x of 3000 lands at 3250 on the
// page. The printable area runs from 250 to 3750 across and from 250 to 2750 down.
TEST(Report, ItemsAreHeldInsideThePrintableArea) {
  Lines l;
  l.detail.items.push_back(text({3000, 0, 2000, 200}, "beyond the right margin"));
  l.detail.items.push_back(line({-100, 100, 5000, 0}));
  l.detail.items.push_back(text({4000, 0, 100, 200}, "wholly outside"));
  Report report(l.desc);
  report.open();
  report.print(l.detail);
  report.endPage();
  for (const PageItem& item : report.document().pages[0].items) {
    EXPECT_GE(item.at.x, 250) << item.text;
    EXPECT_LE(item.at.x + item.at.width, 3750) << item.text;
    EXPECT_GE(item.at.y, 250) << item.text;
    EXPECT_LE(item.at.y + item.at.height, 2750) << item.text;
    EXPECT_NE(item.text, "wholly outside");
  }
  const auto& items = report.document().pages[0].items;
  EXPECT_EQ(items[3].text, "beyond the right margin");
  // From 3250 to the right edge at 3750 leaves 500 of the 2000 asked for.
  EXPECT_EQ(items[3].at.width, 500);  // clipped, not wrapped
  // The line would start at 150 and is cut to the full printable width. Its y is 250 + 400 + 100 =
  // 750.
  EXPECT_EQ(items[4].at, (ui::Rect{250, 750, 3500, 0}));
}

TEST(Report, ThePreviewIsAskedOfTheFrontWhichAnswersWhetherItPrinted) {
  Lines l;
  std::vector<bool> printed;
  ui::Headless ui([&] {
    ui::Window w(ui::window("Test", {0, 0, 100, 40}).controls({ui::button("?Go", "Go", {0, 0, 40, 14})}));
    w.open();
    while (w.accept()) {
      if (ui::accepted() != w.number("?Go")) continue;
      Report report(l.desc);
      report.open();
      l.line = "only line";
      report.print(l.detail);
      report.endPage();
      printed.push_back(report.preview());
    }
  });
  EXPECT_THROW(ui.press("?Go"), ui::ScriptError);  // nobody answered the preview
  // The first preview is still waiting for its answer; this lets it return false, the first entry
  // in printed.
  ui.answerHeld(0);
  // Given ahead of the press, so the second preview returns true at once and nothing is thrown.
  ui.answerPreview(true);
  ui.press("?Go");
  EXPECT_EQ(printed, (std::vector<bool>{false, true}));
  ASSERT_EQ(ui.previews().size(), 2u);
  EXPECT_EQ(ui.previews()[0].title, "Lines");
  EXPECT_EQ(texts(ui.previews()[0].pages[0])[1], "only line");
}

}  // namespace
}  // namespace rt::report

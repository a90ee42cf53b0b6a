/*
 * Builds the printed page of the warning report as plain data and draws nothing itself. A
 * file-local function makes the page header from the title, a grey box and a table of headings;
 * the public function joins it to the footer and to the one-line band for a warning. The warning
 * and the stamp are bound as fields by reference, so the caller can change them between prints
 * without rebuilding the layout.
 */
#include "ledger/scans/batch_report_layout.h"

#include <array>
#include <string_view>

namespace ledger {
namespace {

namespace report = rt::report;
namespace ui = rt::ui;

// Lengths are in thousandths of an inch: 11 inches of letter landscape less two half-inch margins
// leave 10 inches, hence 10000.
constexpr int kWidth = 10000;  // between the margins
constexpr int kLine = 170;
constexpr int kHeadingsGrey = 0xD8D8D8;

struct Heading {
  std::string_view text;
  int x;
};
// These positions place the headings alone; the warning is one field across the full width, so its
// text must carry its own column spacing.
constexpr std::array<Heading, 9> kHeadings{{{"GL Account", 60},
                                            {"Batch", 1150},
                                            {"Date", 1850},
                                            {"Amount", 2700},
                                            {"Sign", 3700},
                                            {"Code", 4300},
                                            {"Reference", 5500},
                                            {"Description", 7000},
                                            {"From", 9200}}};

report::Band pageHeader() {
  report::Band header{650,
                      {report::text({0, 0, kWidth, 300}, "GL Batch Integrity Report")
                           .font("Arial", 14, ui::font_style::Bold)
                           .align(ui::Align::Centre),
                       report::box({0, 380, kWidth, 220}).fill(kHeadingsGrey).colour(kHeadingsGrey)}};
  for (const Heading& h : kHeadings) {
    header.items.push_back(
        report::text({h.x, 405, 1000, kLine}, std::string(h.text)).font("Arial", 8, ui::font_style::Bold));
  }
  return header;
}

}  // namespace

BatchReportLayout batchReportLayout(rt::String<150>& warning, rt::String<30>& stamp) {
  return {.desc = {.title = "GL Batch Integrity Report",
                   .page = report::letterLandscape,
                   .font = {.face = "Arial", .size = 8},
                   .header = pageHeader(),
                   .footer = {300,
                              {report::pageNumber({0, 100, 2000, kLine}, "@pPage <<<#p"),
                               report::field({kWidth - 3000, 100, 3000, kLine}, stamp).align(ui::Align::Right)}}},
          .warningLine = {kLine, {report::field({0, 0, kWidth, kLine}, warning)}}};
}

}  // namespace ledger

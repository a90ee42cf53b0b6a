// A report being printed: its bands laid out into pages, kept as the preview queue.
//
//   Report report(desc);
//   report.open();
//   report.print(detail);     // as often as there are detail lines
//   report.endPage();
//   bool printed = report.preview();
//   report.close();
//
// Every page begins with the header band at the top margin and ends with the footer band resting
// on the bottom margin; a detail band goes on the current page when it fits between them, else
// on a new page. Items take the values their variables have when their band is printed (the
// footer's when its page ends) and are cut at the margins: nothing lies outside its page, and a
// text wider than the page is clipped at the margin, not wrapped.
//
// Showing the queue is a request to the front, which shows it and, when the user chooses so,
// prints it; the asking thread waits meanwhile with the run-time lock given up (dialogs.h).
#pragma once

#include <memory>

#include "runtime/report/report_desc.h"
#include "runtime/ui/print_document.h"

namespace rt::report {

class Report {
 public:
  explicit Report(const ReportDesc& desc);

  // Starts an empty preview queue.
  void open();
  void print(const Band& detail);
  // Ends the current page; with none begun, a page of header and footer alone.
  void endPage();
  // Shows the queued pages in the print preview; true when the user printed them.
  bool preview();
  // Frees the preview queue.
  void close();

  const ui::PrintDocument& document() const { return *document_; }
  int pageCount() const;

 private:
  void beginPage();
  void place(const Band& band, int top);
  int pageBottom() const;  // where the footer begins

  const ReportDesc& desc_;
  std::shared_ptr<ui::PrintDocument> document_;
  bool page_open_ = false;
  int y_ = 0;  // where the next band goes on the open page
};

}  // namespace rt::report

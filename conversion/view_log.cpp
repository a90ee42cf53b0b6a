#include "conversion/view_log.h"

#include <algorithm>

#include "conversion/conversion_log.h"
#include "runtime/base/queue.h"
#include "runtime/data/errors.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"

namespace conv {
namespace {

namespace ui = rt::ui;

constexpr int kCtrlHome = ui::Key::Ctrl + ui::Key::Home;
constexpr int kCtrlEnd = ui::Key::Ctrl + ui::Key::End;

struct LogRow {
  rt::String<80> LINE;
};

rt::Queue<LogRow> logLines() {
  rt::Queue<LogRow> rows({rt::queueField("LOG:REC", &LogRow::LINE)});
  ConversionLogRecord line;
  rt::TextFile log(ConversionLogDecl, line);
  log.open();
  if (rt::errorCode() != 0) return rows;
  for (log.next(); rt::errorCode() == 0; log.next()) rows.add({line.REC});
  return rows;
}

// The row the list moves to when the user asks for the top or the bottom of the log, or the
// page above or below, with `rows` lines in all; 0 for another event or key.
int scrolledTo(ui::Window& w, int list, int rows) {
  int at = w.choice(list);
  int page = w.propNumber(list, ui::Prop::Rows);
  int event = ui::event();
  if (event == ui::Event::AlertKey) {
    if (ui::keycode() == kCtrlHome) return 1;
    if (ui::keycode() == kCtrlEnd) return rows;
    return 0;
  }
  switch (event) {
    case ui::Event::ScrollTop: return 1;
    case ui::Event::ScrollBottom: return rows;
    case ui::Event::PageUp: return std::max(1, at - page);
    case ui::Event::PageDown: return std::min(rows, at + page);
    default: return 0;
  }
}

}  // namespace

void ViewLog() {
  rt::Queue<LogRow> rows = logLines();
  int list = 0;
  int close = 0;
  ui::Window w(ui::window("View Log", {0, 0, 340, 220})
                   .centred()
                   .resizable()
                   .font("Courier New", 9)
                   .controls({
                       ui::list("?List", {4, 4, 332, 192}, "320L(2)@s80@").from(rows).numbered(list),
                       ui::button("?Close", "Cl&ose", {286, 202, 50, 14}).numbered(close),
                   }));
  w.open();
  shell::ScaleWindowFont();
  // The log is read with the keys of a list: the focus starts in it, on its first line.
  w.select(list, rows.records() > 0 ? 1 : 0);
  w.alert(kCtrlHome, list);
  w.alert(kCtrlEnd, list);
  while (w.accept()) {
    if (ui::accepted() == close) ui::post(ui::Event::CloseWindow);
    if (ui::field() != list || rows.records() == 0) continue;
    if (int row = scrolledTo(w, list, static_cast<int>(rows.records()))) w.select(list, row);
  }
}

}  // namespace conv

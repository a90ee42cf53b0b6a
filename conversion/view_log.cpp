#include "conversion/view_log.h"

#include "conversion/conversion_log.h"
#include "runtime/base/queue.h"
#include "runtime/data/errors.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"

namespace conv {
namespace {

namespace ui = rt::ui;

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

}  // namespace

void ViewLog() {
  rt::Queue<LogRow> rows = logLines();
  int close = 0;
  ui::Window w(ui::window("View Log", {0, 0, 340, 220})
                   .centred()
                   .resizable()
                   .font("Courier New", 9)
                   .controls({
                       ui::list("?List", {4, 4, 332, 192}, "320L(2)@s80@").from(rows),
                       ui::button("?Close", "Cl&ose", {286, 202, 50, 14}).numbered(close),
                   }));
  w.open();
  shell::ScaleWindowFont();
  while (w.accept()) {
    if (ui::accepted() == close) ui::post(ui::Event::CloseWindow);
  }
}

}  // namespace conv

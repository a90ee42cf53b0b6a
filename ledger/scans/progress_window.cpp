/*
 * Drives the progress window: opens it, turns a count of records into a percentage, and posts the
 * timer events that pace the run. The controls refer to members of the object and leave their
 * numbers there, so the setters work only after `open`. The owner runs the event loop and calls
 * the counting, cycling and closing methods from it.
 */
#include "ledger/scans/progress_window.h"

#include <algorithm>

#include "runtime/base/text.h"
#include "runtime/ui/window_desc.h"
#include "shell/font_scaling.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

}  // namespace

ProgressWindow::ProgressWindow(std::string_view procedure, std::int64_t total) : procedure_(procedure), total_(total) {}

ProgressWindow::~ProgressWindow() {
  // A window that was not opened was not registered either, so there is nothing to take back.
  if (window_) shell::UnregisterWindow(instance_);
}

void ProgressWindow::open() {
  window_ = std::make_unique<ui::Window>(
      ui::window("Progress...", {0, 0, 142, 59})
          .centred()
          .font("MS Sans Serif", 8)
          .timer(1)
          .controls({
              ui::progress("?Progress:Thermometer", {15, 15, 111, 12}, 0, 100).use(percent_).numbered(thermometer_),
              ui::string("?Progress:UserString", "", {0, 3, 141, 10}).align(ui::Align::Centre).numbered(userString_),
              ui::string("?Progress:PctText", "", {0, 30, 141, 10}).align(ui::Align::Centre).numbered(percentText_),
              ui::button("?Progress:Cancel", "Cancel", {45, 42, 50, 15}).numbered(cancel_),
          }));
  window_->open();
  instance_ = shell::RegisterWindow(procedure_);
  shell::ScaleWindowFont();
  shell::RestoreWindowPosition(shell::kPositionIni, procedure_);
}

void ProgressWindow::setTitle(std::string_view title) { window_->setTitle(title); }
void ProgressWindow::setUserString(std::string_view text) { window_->setProp(userString_, ui::Prop::Text, text); }
void ProgressWindow::setPercentText(std::string_view text) { window_->setProp(percentText_, ui::Prop::Text, text); }

void ProgressWindow::count() {
  ++taken_;
  if (percent_ >= 100) return;
  // With a total of 400, records 1 to 3 give 0 and the fourth gives 1. A total of zero shows 100
  // at the first record, which also avoids a division by zero.
  std::int64_t share = total_ > 0 ? std::min<std::int64_t>(taken_ * 100 / total_, 100) : 100;
  if (share == percent_) return;
  percent_ = static_cast<std::int32_t>(share);
  std::string number = std::to_string(percent_);
  // Padding the number to three characters keeps the text at one width, so 7 gets two leading
  // blanks.
  setPercentText(std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "% Completed");
  window_->display(thermometer_);
}

void ProgressWindow::nextCycle() {
  // Posted cycles follow one another from the first timer event on; the window's own timer
  // would only queue more of them.
  if (!timerHandedOver_) {
    // Field 0 addresses the window itself, and a timer of 0 stops it.
    window_->setProp(0, ui::Prop::Timer, 0);
    timerHandedOver_ = true;
  }
  ui::post(ui::Event::Timer);
}

void ProgressWindow::savePosition() { shell::SaveWindowPosition(shell::kPositionIni, procedure_); }

void ProgressWindow::nameInStatus() const { shell::showInStatus(*window_, " " + procedure_); }

}  // namespace ledger

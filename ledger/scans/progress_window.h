// The "Progress..." window of a run over a table: a thermometer, the user string, the percent
// text and "Cancel", its position kept in "TarvinUtil.INI" under the procedure's name.
//
// The run takes its records on the window's timer, a cycle of records per timer event; when a
// cycle ends with records left, `nextCycle` posts the next timer event at once, behind whatever
// the user gave meanwhile, so the run reads at the table's speed and "Cancel" still acts between
// two cycles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/ui/window.h"

namespace ledger {

class ProgressWindow {
 public:
  // `procedure` names the INI section of the window's position; `total` is the number of records
  // the percentage counts against.
  ProgressWindow(std::string_view procedure, std::int64_t total);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // Opens the window, registers it, scales its font and restores its position.
  void open();
  rt::ui::Window& window() { return *window_; }
  int cancelButton() const { return cancel_; }

  void setTitle(std::string_view title);
  void setUserString(std::string_view text);
  void setPercentText(std::string_view text);
  // One more record taken: the thermometer and the percent text follow the share of the total
  // taken, truncated, at most 100, redrawn only when it changed.
  void count();
  void nextCycle();
  // On the window's close event: its position goes to the INI.
  void savePosition();
  // After each of the window's events: the status text names the run's procedure while the
  // window is in front.
  void nameInStatus() const;

 private:
  std::string procedure_;
  std::int64_t total_ = 0;
  std::int64_t taken_ = 0;
  std::int32_t percent_ = 0;
  int thermometer_ = 0, userString_ = 0, percentText_ = 0, cancel_ = 0;
  std::unique_ptr<rt::ui::Window> window_;
  std::uint16_t instance_ = 0;
  bool timerHandedOver_ = false;
};

}  // namespace ledger

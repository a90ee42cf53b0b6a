#include "ledger/scans/scan_log.h"

#include <chrono>

#include "runtime/base/date_time.h"
#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/program_runner.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/thread.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

std::string pictured(std::int32_t value, std::string_view picture) {
  return std::string(rt::trim(rt::format(rt::Value::number(value), picture)));
}

std::string failureText() { return std::to_string(rt::errorCode()) + " - " + rt::error(); }

// A viewer that cannot show the file ends within moments; one that shows it runs on.
constexpr std::chrono::milliseconds kViewerWatch{2000};
constexpr std::chrono::milliseconds kViewerWatchStep{50};

// Opens the log in the text viewer. A viewer that cannot be started, or that ends with an error
// while it is watched, is told in a "Warning" box naming the program, the log and the reason.
void showInViewer(const std::string& name) {
  rt::StartedProgram viewer = rt::startProgram("notepad.exe " + name);
  for (std::chrono::milliseconds waited{0}; !viewer.exitCode() && waited < kViewerWatch; waited += kViewerWatchStep) {
    ui::sleep(kViewerWatchStep);
  }
  std::string failure = viewer.failure();
  if (failure.empty()) return;
  ui::message("Unable to show the log in the text viewer.||Program: notepad.exe|File: " + name + "|Reason: " + failure,
              "Warning");
}

}  // namespace

std::string scanLogFileName(std::int32_t date, std::int32_t time) {
  return "GLLog_" + pictured(date, "@d12") + "_" + pictured(time, "@t5") + ".txt";
}

bool CreateScanLog() {
  ScanLogName = scanLogFileName(rt::today(), rt::clock());
  std::string name = ScanLogName.str();
  if (rt::fileExists(name)) {
    ui::message("Generated log filename already exists.|(" + name + ")|Please try again.");
    return false;
  }
  ScanLog.create();
  if (rt::errorCode() != 0) {
    ui::message("Error creating log: " + failureText());
    return false;
  }
  ScanLog.open();
  if (rt::errorCode() != 0) {
    ui::message("Error opening log: " + failureText());
    return false;
  }
  return true;
}

bool AddLogLine(std::string_view text, std::string_view failure) {
  LOG.LOGTEXT = text;
  ScanLog.add();
  if (rt::errorCode() == 0) return true;
  ui::message(std::string(failure) + failureText(), "Warning");
  return false;
}

void CloseScanLog(bool show) {
  ScanLog.close();
  if (show) showInViewer(ScanLogName.str());
}

}  // namespace ledger

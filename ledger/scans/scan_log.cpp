#include "ledger/scans/scan_log.h"

#include <filesystem>

#include "runtime/base/date_time.h"
#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/program_runner.h"
#include "runtime/ui/courier.h"
#include "runtime/ui/dialogs.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

std::string pictured(std::int32_t value, std::string_view picture) {
  return std::string(rt::trim(rt::format(rt::Value::number(value), picture)));
}

std::string failureText() { return std::to_string(rt::errorCode()) + " - " + rt::error(); }

// The log this thread made last, with its folder: the current directory when it was made.
thread_local std::string scanLogFile;

// Tells the user that the viewer could not show the log, and why.
void tellViewerFailed(const std::string& file, const std::string& failure) {
  ui::message("Unable to show the log in the text viewer.||Program: notepad.exe|File: " + file + "|Reason: " + failure,
              "Warning");
}

// Opens the log in the text viewer and goes on without waiting for it. A viewer that cannot be
// started is told at once; one that ends with an error, however long after, is told as soon as
// a window of this thread (or, once it has none, of the program's first thread) next waits for
// the user.
void showInViewer(const std::string& name, const std::string& file) {
  ui::Courier courier;
  rt::StartedProgram viewer = rt::startProgram("notepad.exe " + name, [courier, file](const std::string& failure) {
    if (!failure.empty()) courier.deliver([file, failure] { tellViewerFailed(file, failure); });
  });
  if (viewer.error() != rt::sysOk) tellViewerFailed(file, viewer.failure());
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
  scanLogFile = (std::filesystem::path(rt::currentDirectory()) / name).string();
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
  if (show) showInViewer(ScanLogName.str(), scanLogFile);
}

}  // namespace ledger

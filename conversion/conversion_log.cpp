#include "conversion/conversion_log.h"

#include "conversion/central_table.h"
#include "conversion/conversion_run.h"
#include "conversion/view_log.h"
#include "runtime/base/date_time.h"
#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/base/value.h"
#include "runtime/data/errors.h"
#include "runtime/sys/file_services.h"
#include "runtime/ui/dialogs.h"
#include "suite/varnix32/location_table.h"
#include "suite/varnix32/memory_table.h"

namespace conv {
namespace {

namespace ui = rt::ui;

std::string pictured(std::int32_t number, std::string_view picture) {
  return std::string(rt::clip(rt::format(rt::Value::number(number), picture)));
}

// " on 12/12/2026 at 09:30AM": today and the clock as the log's header and trailer give them.
std::string onTodayAt() { return " on " + pictured(rt::today(), "@d2") + " at " + pictured(rt::clock(), "@t3"); }

// The error of the last file operation, kept before anything else runs.
struct FileError {
  int code = rt::errorCode();
  std::string text = rt::error();
  std::string driverCode = rt::fileErrorCode();
  std::string driverText = rt::fileError();

  // As the log writes it ("2 File Not Found") and as a message shows it ("2 - File Not Found");
  // code 90 names the driver's code and text.
  std::string part(std::string_view separator) const {
    if (code == rt::errFileSystem) {
      return "90:" + std::string(rt::clip(driverCode)) + std::string(separator) + std::string(rt::clip(driverText));
    }
    return std::to_string(code) + std::string(separator) + std::string(rt::clip(text));
  }
};

// The log cannot be made: the message, then the stop.
std::uint8_t logFailure(std::string_view action) {
  ui::message("Error: " + std::to_string(rt::errorCode()) + " - " + rt::error() + " " + std::string(action) + " " +
              ConversionLogName.str());
  return StopConversion();
}

}  // namespace

std::string conversionLogFileName(std::int32_t date, std::int32_t time) {
  return "MERLU_" + std::string(rt::trim(rt::format(rt::Value::number(date), "@d12"))) + "_" +
         std::string(rt::trim(rt::format(rt::Value::number(time), "@t05"))) + ".TXT";
}

std::string cutText(std::string_view text, std::size_t width) {
  return std::string(text.substr(0, rt::wholeCharacters(text, width)));
}

void logLine(std::string_view text) {
  LOG.REC = cutText(text, LOG.REC.capacity);
  ConversionLog.add();
}

std::string withError(std::string_view text) {
  return std::string(text) + ".  Error: " + std::to_string(rt::errorCode()) + " " + rt::error() + ".";
}

void logRecordError(std::string_view text) {
  logLine(text);
  ++Run.recordErrors;
}

std::uint8_t CreateConversionLog() {
  ConversionLogName = conversionLogFileName(rt::today(), rt::clock());
  std::string name = ConversionLogName.str();
  ConversionLog.open();
  if (rt::errorCode() == 0) {
    ConversionLog.close();
    rt::copyFile(name, name + ".BAK");
  }
  rt::removeFile(name);
  ConversionLog.create();
  if (rt::errorCode() != 0) return logFailure("creating");
  ConversionLog.open();
  if (rt::errorCode() != 0) return logFailure("opening");
  std::string version(MEM.KLVERSIONNUM.clipped());
  logLine("Tarvin v" + version + " Conversion process started" + onTodayAt());
  if (!LOC.CODE.clipped().empty()) logLine("  for company " + LOC.CODE.str());
  logLine("");
  logLine("Converting to program version " + version + "." + MEM.KLVERSIONEXTTEXT.str() + " and data version " +
          MEM.DATAVERDESC.str());
  logLine("");
  return 0;
}

std::uint8_t FinishConversionLog() {
  logLine(std::string(60, '-'));
  logLine("Tarvin v" + MEM.KLVERSIONNUM.str() + " conversion finished" + onTodayAt());
  logLine("");
  logLine("This report is saved in the file " + ConversionLogName.str());
  logLine("");
  ConversionLog.close();
  return 0;
}

std::int32_t ReportFileError(std::string_view text) {
  FileError error;
  if (error.code == 0) return 0;
  std::string what(rt::clip(text));
  logLine(what + "  Error: " + error.part(" "));
  ui::message(what + "||Error: " + error.part(" - "));
  return error.code;
}

void FormatFileError(std::string_view text) {
  FileError error;
  logLine(std::string(rt::clip(text)) + "  Error: " + error.part(" "));
}

std::uint8_t StopConversion() {
  Central.close();
  FinishConversionLog();
  RunStopped = true;
  switch (Run.stopReason) {
    case stopAlreadyConverted: ui::message("Data Already Converted....User Aborted!", "LogViewer Suppressed!"); break;
    case stopConversionNeeded: ui::message("Conversion Needed...User Aborted!", "LogViewer Not Suppressed!"); break;
    case stopMissingFiles: ui::message("Missing Files...User Aborted!", "LogViewer Suppressed!"); break;
    default:
      if (ui::message("Errors occurred.||Please review log file " + ConversionLogName.str() + "||View log now?",
                      "Confirm Log View", ui::Icon::Question, ui::Button::Yes | ui::Button::No,
                      ui::Button::Yes) == ui::Button::Yes) {
        ViewLog();
      }
  }
  return 1;
}

}  // namespace conv

/*
 * Writes the conversion log of a run and turns failed file operations into log lines, message
 * boxes or debug lines. Log lines go through logLine, which fills the shared LOG record and adds
 * it to ConversionLog, so the log must have been created first. CreateConversionLog fixes the name
 * the run uses from then on, and StopConversion, like a normal end, closes the log through
 * FinishConversionLog. Error texts are built from the runtime's last error, which the next file
 * operation can replace, so they have to be taken before anything else is written.
 */
#include "conversion/conversion_log.h"

#include "conversion/central_table.h"
#include "conversion/conversion_run.h"
#include "conversion/convert_files.h"
#include "conversion/view_log.h"
#include "runtime/base/date_time.h"
#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/base/value.h"
#include "runtime/data/errors.h"
#include "runtime/sys/file_services.h"
#include "runtime/ui/dialogs.h"
#include "shell/ultimate_debug.h"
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
  // The initializers read the runtime's error state as the object is made, so it must be
  // constructed before the next file operation, even a logLine.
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
  // The text is built before StopConversion runs, because closing Central there can replace the
  // error code.
  tell("Error: " + std::to_string(rt::errorCode()) + " - " + rt::error() + " " + std::string(action) + " " +
       ConversionLogName.str());
  return StopConversion();
}

bool silent() { return silentMode(); }

// The text of a message box on one line: its line breaks as blanks, runs of blanks as one.
std::string oneLine(std::string_view text) {
  std::string line;
  for (char c : text) {
    // A break counts as a blank and is dropped at the start or after another blank:
    // "occurred.||Please" becomes "occurred. Please".
    char shown = c == '|' ? ' ' : c;
    if (shown == ' ' && (line.empty() || line.back() == ' ')) continue;
    line += shown;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

void tell(std::string_view text, std::string_view title) {
  if (!silent()) {
    ui::message(text, title);
    return;
  }
  // The title appears only in the box; the silent line leaves it out.
  std::string line = oneLine(text);
  if (ConversionLog.isOpen()) logLine(line);
  shell::UD.WriteDebugLine("", line);
}

std::string conversionLogFileName(std::int32_t date, std::int32_t time) {
  return "MERLU_" + std::string(rt::trim(rt::format(rt::Value::number(date), "@d12"))) + "_" +
         std::string(rt::trim(rt::format(rt::Value::number(time), "@t05"))) + ".TXT";
}

std::string cutText(std::string_view text, std::size_t width) {
  // If byte 80 is the first half of a two-byte character, only 79 bytes are kept.
  return std::string(text.substr(0, rt::wholeCharacters(text, width)));
}

void logLine(std::string_view text) {
  LOG.REC = cutText(text, LOG.REC.capacity);
  ConversionLog.add();
}

std::string withError(std::string_view text) {
  // Reads the last error when called, so call it before any other file operation.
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
  // A successful open shows that a log of this name exists; it is closed again before being
  // copied. A failed open is no error here, since the file is created next.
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
  // Lets StopConversion call this even when the log could not be created.
  if (!ConversionLog.isOpen()) return 0;  // never created, or finished already
  logLine(std::string(60, '-'));
  logLine("Tarvin v" + MEM.KLVERSIONNUM.str() + " conversion finished" + onTodayAt());
  logLine("");
  logLine("This report is saved in the file " + ConversionLogName.str());
  logLine("");
  ConversionLog.close();
  // A failed close is only announced; the answer stays 0.
  if (rt::errorCode() != 0) tell("Unable to complete log of conversion results.", "Warning");
  return 0;
}

std::int32_t ReportFileError(std::string_view text) {
  if (rt::errorCode() == 0) return 0;
  // Taken before logLine, whose add sets the error anew; the caller so gets the code of its own
  // operation.
  FileError error;
  std::string what(rt::clip(text));
  logLine(what + "  Error: " + error.part(" "));
  // Does not go through tell, which would write the line to the open log a second time.
  if (silent()) {
    shell::UD.WriteDebugLine("", what + "  Error: " + error.part(" "));
  } else {
    ui::message(what + "||Error: " + error.part(" - "));
  }
  return error.code;
}

void FormatFileError(std::string_view text) {
  // Unlike ReportFileError, there is no test for success: a line is written even for code 0.
  FileError error;
  logLine(std::string(rt::clip(text)) + "  Error: " + error.part(" "));
}

std::uint8_t StopConversion() {
  // Central is closed and the log finished before any message, so the log offered for viewing is
  // already complete with its trailer. Silent messages from here on reach only the debug log.
  Central.close();
  FinishConversionLog();
  RunStopped = true;
  switch (Run.stopReason) {
    case stopAlreadyConverted: tell("Data Already Converted....User Aborted!", "LogViewer Suppressed!"); break;
    case stopConversionNeeded: tell("Conversion Needed...User Aborted!", "LogViewer Not Suppressed!"); break;
    case stopMissingFiles: tell("Missing Files...User Aborted!", "LogViewer Suppressed!"); break;
    // Any stop reason not named above is treated as an error.
    default:
      if (silent()) {
        shell::UD.WriteDebugLine("", "Errors occurred. Please review log file " + ConversionLogName.str());
      } else if (ui::message("Errors occurred.||Please review log file " + ConversionLogName.str() + "||View log now?",
                             "Confirm Log View", ui::Icon::Question, ui::Button::Yes | ui::Button::No,
                             ui::Button::Yes) == ui::Button::Yes) {
        ViewLog();
      }
  }
  if (silent()) shell::UD.WriteDebugLine("", "SM: Stopped: " + std::string(LOC.CODE.view()));
  return 1;
}

}  // namespace conv

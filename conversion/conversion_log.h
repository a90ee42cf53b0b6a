// The conversion log and the error reporting every step and converter of a run shares.
//
// ConversionLog is a text file of the ASCII driver in the current directory (the company folder
// during a run), one line of at most 80 characters (LOG:REC) per record: a longer text is cut at
// 80. Its name, "MERLU_" + yyyymmdd + "_" + hhmmss + ".TXT", stays the same for the whole run.
//
// - CreateConversionLog keeps an older log of the same name as that name + ".BAK", creates the log
//   anew, opens it and writes its header; a failure to create or open it is shown and ends the run
//   through StopConversion.
// - FinishConversionLog writes the trailer and closes the log.
// - ReportFileError(text) after a file operation: nothing when it succeeded (answers 0); else the
//   log line "text  Error: code text" (code 90 as "90:" + the driver's code and text), a message
//   box "text||Error: code - text", and answers the error code. The caller then stops the run.
// - FormatFileError(text) writes only that log line.
// - StopConversion closes Central, finishes the log and tells the user why the run stops (the
//   stop reason of the run); on an error it offers the log. It always answers 1, the stop flag
//   every caller hands back.
// - logRecordError writes a converter's "Unable to add ..." or "Unable to replace ..." line and
//   counts it in the run's recordErrors: such a run ends through StopConversion, not as complete.
// - tell shows a message to the user of the run.
//
// Silent mode asks nothing and waits for nobody: every message of these routines (and tell's)
// goes to the conversion log, while it is open, and to the debug log in place of a box, the box's
// line breaks ("|") as blanks; StopConversion answers its question "View log now?" No and writes
// "SM: Stopped: <code>" to the debug log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/base/fixed_string.h"
#include "runtime/data/declaration.h"
#include "runtime/data/text_file.h"

#define CONVERSION_LOG_FIELDS(F, G, X) F(REC, rt::String<80>)
RT_RECORD(ConversionLogRecord, CONVERSION_LOG_FIELDS)

// The log's file name, relative to the current directory.
inline rt::String<1024> ConversionLogName;
inline std::string conversionLogName() { return ConversionLogName.str(); }

inline constexpr rt::TableDecl ConversionLogDecl{.label = "ConversionLog",
                                                 .prefix = "LOG",
                                                 .driver = rt::Driver::Ascii,
                                                 .nameVariable = conversionLogName,
                                                 .layout = &ConversionLogRecordLayout};
static_assert(rt::valid(ConversionLogDecl));

inline ConversionLogRecord LOG;
inline rt::TextFile ConversionLog{ConversionLogDecl, LOG};

namespace conv {

// At most `width` bytes of `text`, never ending inside a character of several bytes.
std::string cutText(std::string_view text, std::size_t width);

// One line of the log (cut at 80 characters); lost when it cannot be written.
void logLine(std::string_view text);
void logRecordError(std::string_view text);
// "<text>.  Error: <code> <message>." for the last file operation.
std::string withError(std::string_view text);

// A message box with `text` and `title` (the default title when empty), or in silent mode the
// log lines above.
void tell(std::string_view text, std::string_view title = {});

std::uint8_t CreateConversionLog();
std::uint8_t FinishConversionLog();
std::int32_t ReportFileError(std::string_view text = {});
void FormatFileError(std::string_view text);
std::uint8_t StopConversion();

// The log file's name for a run started at `date` and `time`: "MERLU_20261212_093005.TXT".
std::string conversionLogFileName(std::int32_t date, std::int32_t time);

}  // namespace conv

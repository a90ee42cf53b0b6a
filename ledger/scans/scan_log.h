// The text log of a ledger scan: "GLLog_" + the date as yyyymmdd + "_" + the time as hhmmss +
// ".txt" in the current directory, one LOG:LOGTEXT (1024 characters) per line, opened in the
// user's text viewer ("notepad.exe" in the program map) once the scan is done. Each thread has its
// own log, so scans on several threads write logs of their own.
#pragma once

#include <string>
#include <string_view>

#include "runtime/base/fixed_string.h"
#include "runtime/data/declaration.h"
#include "runtime/data/text_file.h"

namespace ledger {

#define SCAN_LOG_FIELDS(F, G, X) F(LOGTEXT, rt::String<1024>)
RT_RECORD(ScanLogRecord, SCAN_LOG_FIELDS)

inline thread_local rt::String<260> ScanLogName;
inline std::string scanLogName() { return ScanLogName.str(); }

inline constexpr rt::TableDecl ScanLogDecl{.label = "LOG",
                                           .prefix = "LOG",
                                           .driver = rt::Driver::Ascii,
                                           .nameVariable = scanLogName,
                                           .layout = &ScanLogRecordLayout};
static_assert(rt::valid(ScanLogDecl));

inline thread_local ScanLogRecord LOG;
inline thread_local rt::TextFile ScanLog{ScanLogDecl, LOG};

// The log's name for a scan started at `date` and `time`.
std::string scanLogFileName(std::int32_t date, std::int32_t time);

// Names the log for this moment, creates and opens it. False, after telling the user why, when a
// log of that name exists already or it cannot be made.
bool CreateScanLog();

// Adds a line to the log. False when it could not be written: a "Warning" box then shows
// `failure` + the error code + " - " + its text.
bool AddLogLine(std::string_view text, std::string_view failure = "Unable to add error record to log.||Log Error: ");

// Closes the log and, with `show`, opens it in the text viewer without waiting for the viewer. A
// viewer that cannot be started, or that ends with an error however long after (it found nothing
// to show the text with), is told in a "Warning" box naming the log with its folder: at once, or
// as soon as a window of this thread next waits for the user (of the program's first thread, once
// this one has no window left).
void CloseScanLog(bool show);

}  // namespace ledger

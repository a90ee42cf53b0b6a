// The working state of one conversion run and the run items every step and converter shares.
//
// `Run` holds what ConvertFiles clears at its start and every step reads and writes: the silent
// flag, why the run stops, the missing-files flag, each checked table's ConversionStatus, the
// versions the data version check found, the working directory and database kind, and the
// records the converters could not add or replace. `L` holds the progress counters and the
// running numbers the converters use; `PhoneCounters` the four counters of the phone-table
// converters. The run is one thread's (the converter starts no other), so these are program
// globals, as SOURCENAME and TARGETNAME are (conversion/tables/conversion_names.h).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "runtime/base/fixed_string.h"

namespace rt::ui {
class Window;
}

namespace conv {

// Why StopConversion stops the run: an error, or the user declined a question.
enum StopReason : std::int32_t {
  stopOnError = 0,
  stopAlreadyConverted = 1,
  stopConversionNeeded = 2,
  stopMissingFiles = 3,
};

struct ConversionRun {
  std::uint8_t silent = 0;
  std::int32_t stopReason = stopOnError;
  std::uint8_t missingFiles = 0;
  // Set with it when a file that is there could not be classified (table_check.h).
  std::uint8_t unclassifiedFiles = 0;
  // One status per checked table by its label in upper case: "NEW", "OLD", "OLD_2" .. "OLD_9",
  // "CREATE", "SKIP" or blank.
  std::map<std::string, rt::String<10>> conversionStatus;
  std::int32_t programDataVersion = 0;
  rt::String<20> programVersionText;
  std::int32_t oldDataVersion = 0;
  rt::String<30> oldVersionText;
  rt::String<1024> workingDir;
  rt::String<3> databaseKind;  // "TPS", "BTV" or blank
  rt::String<8> driverName;    // "TOPSPEED", "BTRIEVE" or blank
  // Lines "Unable to add ..." and "Unable to replace ..." written: records the new layouts lack.
  std::int32_t recordErrors = 0;
  // The tables whose work file's key the checks had derived ahead, by label.
  std::set<std::string> workFilesKeyedAhead;
};
inline ConversionRun Run;

// The table's ConversionStatus (blank until a check sets it).
rt::String<10>& ConversionStatus(std::string_view label);

// The run items of the progress window and the converters: L:COUNT, L:RECCOUNT (records done and
// in the old file), L:NEXTID (a running number for new SYSIDs), L:DNR_SYSID and L:DNR_CODE (the
// payer the receiver-payment converters found).
struct RunItems {
  std::int32_t COUNT = 0;
  std::int32_t RECCOUNT = 0;
  std::int32_t NEXTID = 0;
  std::int32_t DNR_SYSID = 0;
  rt::String<50> DNR_CODE;
};
inline RunItems L;

// The four counters of the phone-table converters.
struct PhoneCounterItems {
  std::int32_t perOwner = 0;
  std::int32_t lastOwner = 0;
  std::int32_t nextSysId = 0;
  std::int32_t nextSeq = 0;
};
inline PhoneCounterItems PhoneCounters;

// The progress window "Converting Files" while a run shows it: ?PATHSTRING shows `text`, then the
// window is redrawn; redrawProgress shows SOURCENAME and the counters as they are now. Both do
// nothing when no run shows the window.
void showPathString(std::string_view text);
// The file prompt ("File:") shows `text` ("Checking PBstr"), then the window is redrawn.
void showFilePrompt(std::string_view text);
void redrawProgress();
// ConvertFiles names the window it shows (nullptr once it is closed).
void showProgressIn(rt::ui::Window* window);

// The "Clean up temp files" check box of the company selection: the run removes the company
// folder's "*.tmp" files first.
inline std::uint8_t G_CLEANUPTEMPFILES = 1;

// Set when a run ended through StopConversion (an error, a declined question, lost records);
// cleared when a run starts.
inline bool RunStopped = false;

// The exit status of the program: 0, or 1 when a run from the command line stopped or found
// files there it could not classify, or the converter refused to start (A13).
inline int ExitStatus = 0;

}  // namespace conv

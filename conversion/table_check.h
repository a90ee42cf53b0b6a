// One table check as data, and the steps the checks share (table_checks.cpp).
//
// A check puts the table's file name into both name variables (TARGETNAME for the current
// layout, SOURCENAME for the old sets), shows "Checking <T>", clears the status, and then opens
// the file with the current layout and, when that fails with a layout mismatch, with each old
// set in turn. Tables a TopSpeed company keeps as ".TPS" files name that file too: either name
// makes the file exist, and their old sets open the file their declarations name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/conversion_plan.h"
#include "runtime/data/declaration.h"

namespace conv::checks {

// What a missing file means: the flag and a log line, nothing at all, a new empty file in the
// current layout, or nothing tested (the opens then fail with 2).
enum class Missing : std::uint8_t { flag, skip, create, noTest };

enum Trait : unsigned {
  companion = 1,        // a file the newest old set opens too is old
  narrowMismatch = 2,   // only 47 and 46 count as another layout
  setsAscending = 4,    // old sets tried from set 1 up
  unknownWithCode = 8,  // "... unknown version (<code>)."
  formatsError = 16,    // a failed open of the current layout goes through FormatFileError
  createdStatus = 32,   // a created file's status is "CREATE", not "NEW"
};

struct TableCheck;
using SpecialCheck = std::uint8_t (*)(const TableCheck&);

struct TableCheck {
  std::string_view label;
  std::string_view file;
  int sets = 0;
  Missing missing = Missing::flag;
  unsigned traits = 0;
  std::string_view tps = {};       // the ".TPS" name, where the company may keep one
  SpecialCheck special = nullptr;  // a check of its own (BKvlk, PBzip)
  std::string_view prefix = {};    // the companion rule's debug lines name the table by it

  bool has(Trait trait) const { return (traits & trait) != 0; }
};

// The error of an open or create, kept before anything else runs.
struct FileResult {
  int code = 0;
  std::string text;
  std::string driverCode;
  std::string driverText;

  // "<code> <text>." as the check's log lines end.
  std::string suffix() const;
  // Puts the error back as the run-time's error state (for FormatFileError).
  void restore() const;
};

// The table's entry in the run's plan; null when the plan does not name it.
const CheckedTable* plannedTable(std::string_view label);

// The common start: names, "Checking <T>", a blank status.
void beginCheck(const TableCheck& check, std::string_view name);
bool fileOfCheckExists(const TableCheck& check, std::string_view name);

// Opens the file under the declaration (read/write, deny write) and closes it again.
FileResult tryOpen(const rt::TableDecl& decl);
// Creates the file of the declaration.
FileResult tryCreate(const rt::TableDecl& decl);

// True for the errors that mean "another record layout": 2, 47, 46, 36 (47, 46 for the narrow set).
bool layoutMismatch(const TableCheck& check, int code);

// Tries the old sets (step 4 of the checks): the set that opens names the status; an error outside
// the mismatch set, or no set at all, logs and raises the flag. `unknown` is the last line's text.
void classifyOldSets(const TableCheck& check, const CheckedTable& table, std::string_view name,
                     std::string_view unknown);

// "OLD" for set 1, "OLD_<n>" for set n.
std::string setStatus(int set);

// A table the checks could not classify: its file is missing (raiseMissingFlag), or it is there
// and could not be classified or made (raiseUnclassifiedFlag with the error: damaged, of an unknown
// layout, refused, a failed create). Both raise the missing-files flag; the second also marks the
// run as one a silent caller must hear of (exit status 1), except for error 2, a missing file.
void raiseMissingFlag();
void raiseUnclassifiedFlag(int code);

}  // namespace conv::checks

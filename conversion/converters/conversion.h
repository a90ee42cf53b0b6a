// One table conversion as one constant row, and RunConversion, the one routine that runs every
// row: the old set's file read record by record, each record mapped into the current layout and
// added to the work file "CONV0001.BTV", which then replaces the table file.
//
//   const conv::Conversion ConvertPBstrSet1{
//       .from = &PBstr_1Decl, .to = &PBstrDecl, .set = 1,
//       .result = conv::Result::AlwaysCount,
//       .rules = {conv::set(&PBstrRecord::ACTIVE, 1)},
//       .addFailure = codeTableAddFailure};
//
// RunConversion(row), for table T (the current declaration's label) in old set n:
//  1. the hook `before` (it may name other files, or skip the table); the look-ups opened in
//     their current layouts with the old file's access, each under TARGETNAME := its file and
//     checked with its own text, so that one that does not open stops the run before any file is
//     touched (an optional one whose file is missing is only reported, and the row goes on
//     without it);
//     SOURCENAME := the old file, TARGETNAME := the work file; the progress window is redrawn;
//  2. the old file opened (read and write, others may only read), checked with `oldOpenText`
//     ("Opening old <T>" when empty); 3., 4. the work file created and opened ("Creating new <T>",
//     "Opening new <T>") as a work file (rt::Table::useAsWorkFile: nothing reads it while it
//     fills, and only its copy must reach the disk), the one made ahead while the checks ran when
//     there is one (rt::WorkFilesAhead);
//  5. the work file streamed: only its unique keys' indexes, which refuse a record at its add,
//     are kept up to date, the others are built at the flush; 6. L:COUNT := 0, L:RECCOUNT := the
//     old file's records, L:NEXTID := 0 when a rule numbers records;
//  7. every old record, in physical order or backwards through `backwardsBy`: read ("Getting next
//     old <T>"), ?PATHSTRING shows the old file's full name every 10 records done (with
//     `pathAtEnds` also when L:COUNT is 1 or L:RECCOUNT), the new record
//     cleared and filled by rt::mapRecord (the old memo into its field), then the rules, then the
//     hook `each`; the record added unless the hook left it out; a failed add is logged as
//     `addFailure` (or "Unable to add to <T>") + ".  Error: <code> <message>." and, for error 40,
//     counted in the run's recordErrors (a refused record), for any other error it stops the run
//     (addFailed); a record a rule refused (`fits`) is refused likewise, with ".  Error: value out
//     of range." and no hook; a look-up read that failed in a hook for its storage
//     (ConversionContext::found) stops the run before the record is added; L:COUNT raised, the
//     window redrawn; with `leftOutAfter`, the records
//     the optional key `backwardsBy` leaves out (all its components zero or blank) follow in
//     physical order, converted the same way, and "<T>: <n> records outside <key> converted in
//     record order." is logged when there were any; a table of largeLoadAdds records or more
//     whose new records need only a copy (stored_copy.h) is copied by the storage instead, in runs
//     of 1000 records with L:COUNT, ?PATHSTRING and the window brought up to date after each, and
//     from a run the storage refuses (a duplicate, a damaged record) on, record by record as above;
//  8. the work file flushed (its other indexes built, then committed) and closed, the old file
//     and the look-ups closed; a failed flush or close is reported as "Flushing new <T>" and
//     stops the run, the table file untouched; the old file's mode (others may read, not write)
//     stays held through step 9, so no station's write falls between the last read and the
//     replace (for an old file of its own name, "KEOOP.TPS", that file's mode is the one held);
//  9. the work file copied over the table file (safely: a process dying mid-copy leaves the old
//     file or the new one, whole; the new file takes the old file's mode, group and owner), the
//     old file's mode raised to exclusive for it; a failure logs "Unable to replace old <T>.
//     Error: ..." and counts in recordErrors; 10. the work file removed, and with `removeOld` the
//     old file too after a successful replace;
//  11. the result line, unless the replace failed; 12. 0.
// Any check that fails ends the row through StopConversion, whose stop flag (1) it answers; so
// does a non-zero stop flag of a hook. A row that stops after it created the work file removes it
// again; a work file an interrupted run left goes at the start of the next (run_leftovers.h). The
// run holds its work file from its create to its move or removal (rt::HeldWorkFiles): it fills,
// moves and removes only that file, never one another run made under the same name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion_plan.h"
#include "conversion/conversion_run.h"
#include "conversion/converters/conversion_rules.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table.h"

namespace conv {

// The result line a row writes (L:COUNT in plain digits).
enum class Result : std::uint8_t {
  AlwaysCount,  // "Converted <T>: <count> records from set <n>.", 0 included
  EmptyForm,    // the same, but "Converted empty <T> from set <n>." for 0
  NoCount,      // "Converted <T> records.", "Converted empty <T>." for 0
};

// A table opened in its current layout beside the conversion, for the mapping to read. An optional
// one whose file is missing (2) is reported (logged and shown) and the conversion goes on without
// it: its reads then find no record. Any other failure to open a look-up, optional or not (a
// table another station holds, 32), stops the run: a table converted without it would lose the
// values it gives, for good.
struct Lookup {
  const rt::TableDecl* decl = nullptr;  // bound to TARGETNAME, with its file
  std::string_view openText = {};       // "Opening OOM for DIM"
  bool optional = false;
};

struct Conversion;

// What the hooks of a row see while it runs: the old and new record buffers (with the old memo),
// the open look-ups in the row's order, the run items, and the files the row works on.
struct ConversionContext {
  const Conversion& row;
  rt::Table& old;
  rt::Table& current;
  std::span<rt::Table* const> lookups;
  RunItems& items;
  // The old file (SOURCENAME), the work file (TARGETNAME) and the file the work file replaces;
  // the hook `before` may name others.
  std::string oldFile;
  std::string workFile;
  std::string replacedFile;
  // Set by `before`: the table is not converted and the row answers 0.
  bool skip = false;
  // Set by `each`: this record is not added (the hook has logged why); it still counts.
  bool leaveOut = false;
  // Set by `found`: a look-up read failed for its storage, and the row stops once the hook returns.
  bool readFailed = false;

  // After a read of a look-up (or of another table a hook reads): true when it found its record.
  // A record not found (35), the end of a read on (33) and a read of an optional look-up left
  // unopened answer false, and the hook goes on as the row's rules say for a missing record. Any
  // other failure is the storage's (another station holding the table, a lost lock, a damaged
  // file): reported with `what` ("Finding ECM for DNX  Error: 32 Record Is Already Locked"), it
  // sets readFailed and answers false.
  bool found(const rt::Table& table, std::string_view what);

  template <class Record>
  Record& oldRecord() const {
    return typed<Record>(old);
  }
  template <class Record>
  Record& newRecord() const {
    return typed<Record>(current);
  }
  template <class Record>
  Record& lookup(std::size_t index) const {
    return typed<Record>(*lookups[index]);
  }

 private:
  template <class Record>
  static Record& typed(rt::Table& table) {
    requireLayout(table, Record::layout());
    return *reinterpret_cast<Record*>(table.record());
  }
  // A record type of another layout than the table's is a programming error (logic_error).
  static void requireLayout(const rt::Table& table, const rt::Layout& layout);
};

// A hook answers the stop flag: non-zero only after StopConversion.
using Hook = std::uint8_t (*)(ConversionContext&);
// The text naming a refused record, before ".  Error: <code> <message>.":
// "Unable to add Type:AB  Code:12345 to PBstr".
using AddFailureText = std::string (*)(const ConversionContext&);

struct Conversion {
  const rt::TableDecl* from = nullptr;  // the old set, bound to SOURCENAME with its file
  const rt::TableDecl* to = nullptr;    // the current layout, bound to TARGETNAME with the file it replaces
  int set = 1;
  Result result = Result::EmptyForm;
  // The old file, when it is another file than the replaced one, is removed after a successful
  // replace (KEoop's TopSpeed file).
  bool removeOld = false;
  std::vector<Rule> rules = {};
  AddFailureText addFailure = nullptr;  // "Unable to add to <T>" when null
  std::string_view oldOpenText = {};    // "Opening old <T>" when empty
  std::vector<Lookup> lookups = {};
  // Given when the row adds records to its look-ups ("Writing EPM and ENL for ENM"): their writes
  // are one transaction over them all (rt::logout), begun once they are open and committed as one
  // after the work file's flush, so that they reach the disk together before the table is
  // replaced. A refused add is refused at once and the row goes on; a row that stops leaves the
  // look-ups as they were, and a failure to begin or commit is reported under this text and stops
  // the run, the table not replaced.
  std::string_view lookupWritesText = {};
  const rt::KeyDecl* backwardsBy = nullptr;  // physical order when null
  bool leftOutAfter = false;                 // then the records that key leaves out
  Hook before = nullptr;                     // before step 1
  Hook each = nullptr;                       // per record, after the rules
  // ?PATHSTRING is also shown when L:COUNT is 1 or L:RECCOUNT, not only every 10 records.
  bool pathAtEnds = false;
};

// After a failed add of a record: a record its table refuses (error 40, a key value another
// record holds) is logged as "<text>.  Error: 40 ..." and counted in the run's recordErrors, and
// the conversion goes on (answers 0); any other failure is the storage's (a full disk, a lost
// lock, ...): logged the same way, it stops the run before the table file is replaced.
std::uint8_t addFailed(std::string_view text);

// Whether the last read of `table` failed for its storage: any failure but a record not found
// (35), the end of a read on (33) or a read of a table left unopened (an optional look-up whose
// file is missing).
bool failedForStorage(const rt::Table& table);

// Runs the row; answers its stop flag.
std::uint8_t RunConversion(const Conversion& row);

// The row as the run's plan calls it.
Converter converter(const Conversion& row);

// True when every rule's field lies in the row's current layout and every second field in its old
// set; a test checks every registered row.
bool validRules(const Conversion& row);

}  // namespace conv

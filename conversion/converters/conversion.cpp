#include "conversion/converters/conversion.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "conversion/conversion_log.h"
#include "conversion/converters/stored_copy.h"
#include "conversion/run_leftovers.h"
#include "conversion/tables/conversion_names.h"
#include "runtime/base/expression.h"
#include "runtime/data/column_value.h"
#include "runtime/data/errors.h"
#include "runtime/data/position.h"
#include "runtime/data/record_mapping.h"
#include "runtime/data/schema.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/table_files.h"
#include "runtime/data/transaction.h"
#include "runtime/sys/text_case.h"

namespace conv {
namespace {

// ?PATHSTRING is shown afresh every this many records.
constexpr std::int32_t kPathEvery = 10;
// Records the storage copies at a time, the progress shown after each run of them.
constexpr std::int64_t kCopyRun = 1000;
// How long the transaction over a row's look-ups waits for other users' writes to end.
constexpr int kLookupWritesWaitSeconds = 2;

std::string labelOf(const Conversion& row) { return std::string(row.to->label); }

// A table of the row with a record buffer of its own, cleared.
struct OwnTable {
  explicit OwnTable(const rt::TableDecl& decl) : buffer(decl.layout->size), table(decl, buffer.data(), buffer.size()) {
    decl.layout->clear(buffer.data());
  }
  std::vector<std::byte> buffer;
  rt::Table table;
};

// Fills the new record from the old one: the mapping rule, then the row's rules; false when a
// rule refused the record.
bool mapRow(const Conversion& row, rt::Table& old, rt::Table& current) {
  const rt::TableDecl& from = *row.from;
  if (from.memoSize != 0) {
    rt::mapRecord(*from.layout, old.record(), from.memo, old.memo, *row.to->layout, current.record());
  } else {
    rt::mapRecord(*from.layout, old.record(), *row.to->layout, current.record());
  }
  bool converted = true;
  for (const Rule& rule : row.rules) converted = applyRule(rule, current.record(), old.record()) && converted;
  return converted;
}

std::string resultLine(const Conversion& row) {
  std::string label = labelOf(row);
  std::string set = std::to_string(row.set);
  bool empty = L.COUNT == 0;
  switch (row.result) {
    case Result::AlwaysCount: break;
    case Result::EmptyForm:
      if (empty) return "Converted empty " + label + " from set " + set + ".";
      break;
    case Result::NoCount: return empty ? "Converted empty " + label + "." : "Converted " + label + " records.";
  }
  return "Converted " + label + ": " + std::to_string(L.COUNT) + " records from set " + set + ".";
}

// The steps of RunConversion from the open files on; the tables close as they go out of scope.
class RowRun {
 public:
  explicit RowRun(const Conversion& row)
      : row_(row),
        label_(labelOf(row)),
        nextOldText_("Getting next old " + label_),
        old_(*row.from),
        current_(*row.to) {
    lookups_.reserve(row.lookups.size());
    for (const Lookup& lookup : row.lookups) {
      lookups_.push_back(std::make_unique<OwnTable>(*lookup.decl));
      lookupTables_.push_back(&lookups_.back()->table);
    }
  }

  ~RowRun() { undoLookupWrites(); }

  std::uint8_t run() {
    ConversionContext context{.row = row_,
                              .old = old_.table,
                              .current = current_.table,
                              .lookups = lookupTables_,
                              .items = L,
                              .oldFile = std::string(row_.from->file),
                              .workFile = std::string(kWorkFile),
                              .replacedFile = std::string(row_.to->file)};
    if (row_.before != nullptr) {
      if (std::uint8_t stop = runHook(row_.before, context); stop != 0) return stop;
      if (context.skip) return 0;
    }
    if (std::uint8_t stop = openLookups(); stop != 0) return stop;
    SOURCENAME = context.oldFile;
    TARGETNAME = context.workFile;
    redrawProgress();
    if (std::uint8_t stop = openFiles(); stop != 0) return stopAfterCreate(context, stop);
    L.COUNT = 0;
    L.RECCOUNT = static_cast<std::int32_t>(old_.table.records());
    copies_ = copiesInStorage();
    current_.table.stream();
    if (numbers()) L.NEXTID = 0;
    redrawProgress();
    if (std::uint8_t stop = convertRecords(context); stop != 0) return stopAfterCreate(context, stop);
    if (std::uint8_t stop = closeFiles(); stop != 0) return stopAfterCreate(context, stop);
    return replace(context);
  }

 private:
  // A hook's stop flag; a look-up read that failed for its storage stops the run.
  static std::uint8_t runHook(Hook hook, ConversionContext& context) {
    if (std::uint8_t stop = hook(context); stop != 0) return stop;
    return context.readFailed ? StopConversion() : 0;
  }

  std::uint8_t openFiles() {
    old_.table.open(rt::accessReadWriteDenyWrite);
    std::string oldText = row_.oldOpenText.empty() ? "Opening old " + label_ : std::string(row_.oldOpenText);
    if (ReportFileError(oldText) != 0) return StopConversion();
    current_.table.useAsWorkFile();
    current_.table.create();
    if (ReportFileError("Creating new " + label_) != 0) return StopConversion();
    createdWorkFile_ = true;
    current_.table.open(rt::accessReadWriteDenyWrite);
    if (ReportFileError("Opening new " + label_) != 0) return StopConversion();
    return 0;
  }

  // A row that stopped leaves no work file of its own behind: it would never replace the table.
  std::uint8_t stopAfterCreate(const ConversionContext& context, std::uint8_t stop) {
    undoLookupWrites();
    if (!createdWorkFile_) return stop;
    current_.table.close();
    old_.table.close();
    for (rt::Table* lookup : lookupTables_) lookup->close();
    rt::removeWorkFile(context.workFile);
    return stop;
  }

  // Only a missing file of an optional look-up lets the row go on without it.
  std::uint8_t openLookups() {
    for (std::size_t i = 0; i < row_.lookups.size(); ++i) {
      TARGETNAME = row_.lookups[i].decl->file;
      lookupTables_[i]->open(rt::accessReadWriteDenyWrite);
      bool missing = rt::errorCode() == rt::errFileNotFound;
      if (ReportFileError(row_.lookups[i].openText) != 0 && !(row_.lookups[i].optional && missing)) {
        return StopConversion();
      }
    }
    if (row_.lookupWritesText.empty()) return 0;
    std::vector<rt::Table*> open;
    for (rt::Table* lookup : lookupTables_) {
      if (lookup->isOpen()) open.push_back(lookup);
    }
    rt::logout(kLookupWritesWaitSeconds, open);
    if (ReportFileError(row_.lookupWritesText) != 0) return StopConversion();
    lookupWritesOpen_ = true;
    return 0;
  }

  void undoLookupWrites() {
    if (!lookupWritesOpen_) return;
    lookupWritesOpen_ = false;
    rt::rollback();
  }

  // ?PATHSTRING when L:COUNT, the records done, is a multiple of 10, and for a row that asks also
  // when it is 1 or L:RECCOUNT.
  bool showsPath() const {
    if (L.COUNT % kPathEvery == 0) return true;
    return row_.pathAtEnds && (L.COUNT == 1 || L.COUNT == L.RECCOUNT);
  }

  bool numbers() const {
    for (const Rule& rule : row_.rules) {
      if (rule.kind == Rule::Kind::Number) return true;
    }
    return false;
  }

  void startReading() {
    if (row_.backwardsBy != nullptr) {
      old_.table.set(*row_.backwardsBy);
      old_.table.previous();
    } else {
      old_.table.set();
      old_.table.next();
    }
  }
  void readOn() {
    if (row_.backwardsBy != nullptr) {
      old_.table.previous();
    } else {
      old_.table.next();
    }
  }

  // A large table whose new records the storage can make by itself (stored_copy.h) is copied so;
  // any other goes record by record.
  bool copiesInStorage() {
    if (L.RECCOUNT < rt::largeLoadAdds) return false;
    std::optional<rt::Table::RecordCopy> copy = storedCopy(row_, old_.table.schema(), current_.table.schema());
    if (!copy) return false;
    current_.table.copyFrom(old_.table, std::move(*copy));
    return rt::errorCode() == 0;
  }

  std::uint8_t convertRecords(ConversionContext& context) {
    std::string path = old_.table.name();
    if (copies_) {
      std::optional<std::int64_t> refusedAfter;
      if (std::uint8_t stop = copyRecords(path, refusedAfter); stop != 0 || !refusedAfter) return stop;
      // The run the storage refused, and the records after it, go one by one: a record refused
      // for a duplicate key is then logged as its add is refused, a damaged one stops the run at
      // its read.
      old_.table.reset(rt::encodePosition({{}, *refusedAfter + 1}));
      old_.table.next();
    } else {
      startReading();
    }
    for (; rt::errorCode() != rt::errRecordNotAvailable; readOn()) {
      if (std::uint8_t stop = convertRecord(context, path); stop != 0) return stop;
    }
    if (row_.leftOutAfter && row_.backwardsBy != nullptr) return convertLeftOut(context, path);
    return 0;
  }

  // The record just read (or the read's failure).
  std::uint8_t convertRecord(ConversionContext& context, const std::string& path) {
    if (ReportFileError(nextOldText_) != 0) return StopConversion();
    if (showsPath()) showPathString(path);
    if (mapRow(row_, old_.table, current_.table)) {
      context.leaveOut = false;
      if (row_.each != nullptr) {
        if (std::uint8_t stop = runHook(row_.each, context); stop != 0) return stop;
      }
      if (!context.leaveOut) {
        if (std::uint8_t stop = add(context); stop != 0) return stop;
      }
    } else {
      logRecordError(addFailureText(context) + ".  Error: value out of range.");
    }
    ++L.COUNT;
    redrawProgress();
    return 0;
  }

  // Copies the old records in runs, in physical order, showing the progress after each; a run the
  // storage refused sets `refusedAfter` to the old id it would have gone on after.
  std::uint8_t copyRecords(const std::string& path, std::optional<std::int64_t>& refusedAfter) {
    for (std::int64_t after = 0;;) {
      rt::Table::Copied copied = current_.table.addCopies(after, kCopyRun);
      if (rt::errorCode() != 0) {
        logLine(withError("Unable to add to " + label_));
        return StopConversion();
      }
      if (copied.refused) {
        refusedAfter = after;
        return 0;
      }
      L.COUNT += static_cast<std::int32_t>(copied.records);
      showPathString(path);
      redrawProgress();
      if (copied.records < kCopyRun) return 0;
      after = copied.after;
    }
  }

  // The records an optional key leaves out, which reading by it never meets: those whose
  // components are all zero or blank, read in physical order.
  std::uint8_t convertLeftOut(ConversionContext& context, const std::string& path) {
    const rt::KeyDecl& key = *row_.backwardsBy;
    if (!key.optional()) return 0;
    rt::Table& old = old_.table;
    rt::Table::Order order = old.keyOrder(-1);
    const rt::KeyColumns& components = old.schema().keys()[static_cast<std::size_t>(old.keyIndex(key))];
    for (int column : components.columns) {
      bool text = old.schema().columns()[static_cast<std::size_t>(column)].isText();
      order.filter.push_back(
          {column, rt::CompareOp::Equal, text ? rt::ColumnValue(std::string()) : rt::ColumnValue(std::int64_t{0})});
    }
    old.set();
    old.useOrder(order, false);
    std::int32_t converted = 0;
    for (old.next(); rt::errorCode() != rt::errRecordNotAvailable; old.next()) {
      if (std::uint8_t stop = convertRecord(context, path); stop != 0) return stop;
      ++converted;
    }
    if (converted > 0) {
      logLine(label_ + ": " + std::to_string(converted) + " records outside " + std::string(key.name) +
              " converted in record order.");
    }
    return 0;
  }

  std::uint8_t add(const ConversionContext& context) {
    current_.table.add();
    if (rt::errorCode() == 0) return 0;
    return addFailed(addFailureText(context));
  }

  std::string addFailureText(const ConversionContext& context) const {
    return row_.addFailure != nullptr ? row_.addFailure(context) : "Unable to add to " + label_;
  }

  // Step 8: the streamed adds are committed by the flush, so a work file whose flush or close
  // failed is incomplete and must never replace the table. The old file closes but its mode stays
  // held until the replace: no other station writes it after the last read.
  std::uint8_t closeFiles() {
    current_.table.flush();
    if (ReportFileError("Flushing new " + label_) != 0) return StopConversion();
    current_.table.close();
    if (ReportFileError("Flushing new " + label_) != 0) return StopConversion();
    if (lookupWritesOpen_) {
      lookupWritesOpen_ = false;
      rt::commit();
      if (ReportFileError(row_.lookupWritesText) != 0) return StopConversion();
    }
    oldMode_ = old_.table.closeHoldingMode();
    for (rt::Table* lookup : lookupTables_) lookup->close();
    return 0;
  }

  // The new file takes the mode, group and owner of the old set's file, which is the replaced file
  // unless the old set has a name of its own ("KEOOP.TPS" for "KEOOP.BTV"). The copy over the
  // replaced file and the removal of the work file are one move, under the old file's mode raised
  // to exclusive where the old file is the replaced one (an old file of its own stays held as it
  // was read until the move is done); a work file that could not replace the table is removed all
  // the same.
  std::uint8_t replace(const ConversionContext& context) {
    rt::moveWorkFileOver(context.workFile, context.replacedFile, context.oldFile, oldMode_);
    bool replaced = rt::errorCode() == 0;
    oldMode_.release();
    if (!replaced) {
      logRecordError(withError("Unable to replace old " + label_));
      rt::removeWorkFile(context.workFile);
    }
    // An old file of the replaced file's name is the converted table now.
    if (replaced && row_.removeOld && !rt::equalsIgnoreCase(context.oldFile, context.replacedFile)) {
      rt::removeTableFile(context.oldFile);
    }
    if (replaced) logLine(resultLine(row_));
    return 0;
  }

  const Conversion& row_;
  std::string label_;
  std::string nextOldText_;  // what a failed read of an old record reports, made once for the run
  OwnTable old_;
  OwnTable current_;
  std::vector<std::unique_ptr<OwnTable>> lookups_;
  std::vector<rt::Table*> lookupTables_;
  rt::ShareLock oldMode_;  // the old file's, from its close through the replace
  bool createdWorkFile_ = false;
  bool lookupWritesOpen_ = false;  // the transaction over the look-ups (lookupWritesText)
  bool copies_ = false;            // the storage copies the records
};

}  // namespace

std::uint8_t addFailed(std::string_view text) {
  if (rt::errorCode() == rt::errDuplicateKey) {
    logRecordError(withError(text));
    return 0;
  }
  logLine(withError(text));
  return StopConversion();
}

bool failedForStorage(const rt::Table& table) {
  int code = rt::errorCode();
  if (code == 0 || code == rt::errRecordNotFound || code == rt::errRecordNotAvailable) return false;
  return table.isOpen();
}

bool ConversionContext::found(const rt::Table& table, std::string_view what) {
  if (rt::errorCode() == 0) return true;
  if (failedForStorage(table)) {
    ReportFileError(what);
    readFailed = true;
  }
  return false;
}

void ConversionContext::requireLayout(const rt::Table& table, const rt::Layout& layout) {
  if (table.decl().layout != &layout) {
    throw std::logic_error("record " + std::string(layout.name) + " is not the layout of " +
                           std::string(table.decl().label));
  }
}

std::uint8_t RunConversion(const Conversion& row) { return RowRun(row).run(); }

Converter converter(const Conversion& row) {
  return [&row] { return RunConversion(row); };
}

bool validRules(const Conversion& row) {
  for (const Rule& rule : row.rules) {
    if (&rule.field.layout() != row.to->layout) return false;
    if (rule.old && &rule.old->layout() != row.from->layout) return false;
    bool needsOld =
        rule.kind == Rule::Kind::From || rule.kind == Rule::Kind::FlagNonZero || rule.kind == Rule::Kind::Fits;
    if (needsOld != rule.old.has_value()) return false;
  }
  return true;
}

}  // namespace conv

/*
 * Decides, table by table, whether a file has the current record layout, an older one or none that
 * is known, and records the answer as a status such as "NEW" or "OLD_2". A constant list of rows
 * drives one loop; a row goes through the shared template or, where it names one, its own
 * function. The template looks for the file, opens it under the current declaration and, on a
 * layout mismatch, under the old ones. The name variables, the statuses and the flags in Run are
 * shared, so each check sets the names before it opens anything.
 */
#include "conversion/table_checks.h"

#include <array>
#include <string>
#include <vector>

#include "conversion/bkvlk_pbzip_checks.h"
#include "conversion/conversion_log.h"
#include "conversion/conversion_plan.h"
#include "conversion/conversion_run.h"
#include "conversion/payment_pass_mark.h"
#include "conversion/table_check.h"
#include "conversion/tables/conversion_names.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/open_attempts.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/table.h"
#include "runtime/data/table_files.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/text_case.h"
#include "shell/ultimate_debug.h"

namespace conv::checks {
namespace {

using M = Missing;

// The member table, in the order the checks run (the reverse of the order the tables are listed
// in elsewhere): file, old sets tried, missing rule, traits, ".TPS" name, check of its own, and
// the prefix the companion rule names the table by.
constexpr unsigned skipVariant = formatsError;
// Each row fills TableCheck by position, and what a row leaves out takes the struct's default. The
// size must follow the rows: one row fewer under the same 67 would still compile and leave a last
// row with a blank label.
const std::array<TableCheck, 67> kChecks{{
    {"PBstr", "PBSTR.BTV", 2, M::flag, companion | skipVariant, {}, nullptr, "STR"},
    {"PBgid", "PBGID.BTV", 1, M::flag},
    {"PB3mm", "PB3MM.BTV", 1, M::flag},
    {"PB7mm", "PB7MM.BTV", 1, M::flag},
    {"PBiim", "PBIIM.BTV", 5, M::flag, skipVariant},
    {"PBisl", "PBISL.BTV", 2, M::noTest, narrowMismatch | setsAscending},
    {"PBism", "PBISM.BTV", 2, M::noTest, narrowMismatch | setsAscending},
    {"PBiii", "PBIII.BTV", 1, M::flag},
    {"PBkpm", "PBKPM.BTV", 1, M::flag},
    {"PBkcl", "PBKCL.BTV", 1, M::flag},
    {"PBooi", "PBOOI.BTV", 1, M::noTest, narrowMismatch},
    {"PBoom", "PBOOM.BTV", 9, M::noTest},
    {"KEoop", "KEOOP.BTV", 1, M::create, createdStatus, "KEOOP.TPS"},
    {"PBsdv", "PBSDV.BTV", 2, M::flag},
    {"PBlnk", "PBLNK.BTV", 2, M::flag},
    {"PBnum", "PBNUM.BTV", 3, M::flag},
    {"PBstf", "PBSTF.BTV", 1, M::flag},
    {"PBaha", "PBAHA.BTV", 1, M::flag},
    {"PBddv", "PBDDV.BTV", 3, M::flag},
    {"PBdri", "PBDRI.BTV", 1, M::flag},
    {"PBdsv", "PBDSV.BTV", 1, M::flag},
    {"PBemv", "PBEMV.BTV", 1, M::flag},
    {"PBeam", "PBEAM.BTV", 2, M::create},
    {"PBeil", "PBEIL.BTV", 2, M::flag},
    {"KEema", "KEEMA.BTV", 1, M::create},
    {"PBemi", "PBEMI.BTV", 6, M::flag, companion, {}, nullptr, "EMI"},
    {"PBepm", "PBEPM.BTV", 6, M::create, companion, {}, nullptr, "EPM"},
    {"KEewa", "KEEWA.BTV", 2, M::create, companion, {}, nullptr, "EWA"},
    {"KEenl", "KEENL.BTV", 1, M::create},
    {"PBenm", "PBENM.BTV", 4, M::flag},
    {"PBdpm", "PBDPM.BTV", 2, M::flag},
    {"PBspm", "PBSPM.BTV", 2, M::flag},
    {"PBdim", "PBDIM.BTV", 4, M::flag},
    {"PBatm", "PBATM.BTV", 4, M::flag},
    {"PBiit", "PBIIT.BTV", 2, M::flag},
    {"BKvlk", "BKVLK.BTV", 0, M::create, 0, {}, CheckBKvlk},
    {"BKmst", "BKMST.BTV", 4, M::flag},
    {"BKrec", "BKREC.BTV", 7, M::flag},
    {"BKsup", "BKSUP.BTV", 1, M::create},
    {"BKvtu", "BKVTU.BTV", 2, M::create},
    {"BKvcg", "BKVCG.BTV", 1, M::create},
    {"BKvty", "BKVTY.BTV", 2, M::create},
    {"BKvtz", "BKVTZ.BTV", 3, M::create},
    {"GLacc", "GLACC.BTV", 1, M::flag},
    {"GLtrn", "GLTRN.BTV", 5, M::flag, companion, {}, nullptr, "GLT"},
    {"GLper", "GLPER.BTV", 1, M::flag},
    {"PBgcl", "PBGCL.BTV", 1, M::flag, companion, {}, nullptr, "GCL"},
    {"PBggl", "PBGGL.BTV", 1, M::flag, companion, {}, nullptr, "GGL"},
    {"PBecm", "PBECM.BTV", 2, M::flag},
    {"PBegl", "PBEGL.BTV", 2, M::flag},
    {"PBzip", "PBZIP.BTV", 3, M::flag, 0, {}, CheckPBzip},
    {"CMeit", "CMEIT.BTV", 1, M::skip},
    {"KEdpf", "KEDPF.BTV", 1, M::flag},
    {"KEsdf", "KESDF.BTV", 0, M::create},
    {"KEsdl", "KESDL.BTV", 0, M::create},
    {"KEdni", "KEDNI.BTV", 4, M::create, companion, "KEDNI.TPS", nullptr, "DNI"},
    {"KEdnx", "KEDNX.BTV", 5, M::create, companion, "KEDNX.TPS", nullptr, "DNX"},
    {"KEers", "KEERS.BTV", 0, M::create, unknownWithCode},
    {"KErdf", "KERDF.BTV", 1, M::flag, unknownWithCode, "KERDF.TPS"},
    {"KErft", "KERFT.BTV", 1, M::flag, unknownWithCode, "KERFT.TPS"},
    {"KErzl", "KERZL.BTV", 1, M::create, unknownWithCode, "KERZL.TPS"},
    {"KEssv", "KESSV.BTV", 1, M::skip, skipVariant},
    {"KEsts", "KESTS.BTV", 1, M::skip, companion | skipVariant, {}, nullptr, "STS"},
    {"KEstt", "KESTT.BTV", 1, M::skip, skipVariant},
    {"PWModule", "PWModule.BTV", 1, M::flag},
    {"PWProced", "PWProced.BTV", 1, M::flag},
    {"PWUserID", "PWUserID.BTV", 1, M::flag},
}};

void debugLine(const std::string& text) { shell::UD.WriteDebugLine("", text); }

// A missing file created in the current layout (its status "NEW", or "CREATE").
void createMissing(const TableCheck& check, const CheckedTable& table) {
  // A mark that is already there is kept. Writing 0 over it would lose the first link number that
  // tells which links an unfinished pass made.
  std::string label(check.label);
  // KEoop created for the payment pass: once it is there a later run finds it current, so the
  // pass is announced by its mark first.
  if (check.has(createdStatus) && !paymentPassMark() && !markPaymentPass(0)) {
    logLine("Unable to create missing " + label + " file.  Error: the payment pass cannot be marked.");
    // No open or create has failed here, so there is no error code to hand on. This one stands in
    // because any code but "file not found" also marks the run as unclassified.
    raiseUnclassifiedFlag(rt::errFileSystem);
    return;
  }
  FileResult created = tryCreate(*table.current);
  if (created.code != 0) {
    logLine("Unable to create missing " + label + " file.  Error: " + created.suffix());
    raiseUnclassifiedFlag(created.code);
    return;
  }
  logLine("Created missing " + label + " file.");
  ConversionStatus(check.label) = check.has(createdStatus) ? "CREATE" : "NEW";
}

// A file the current layout opens: old after all when the newest old set opens it too.
void applyCompanionRule(const TableCheck& check, const CheckedTable& table, std::string_view name) {
  // The number of old sets is also the number of the newest one: PBemi has 6, so its newest set is
  // oldSets[5]. Without such a set the "NEW" given by the caller stands.
  std::size_t newest = static_cast<std::size_t>(check.sets);
  if (newest == 0 || newest > table.oldSets.size() || table.oldSets[newest - 1] == nullptr) return;
  const rt::TableDecl& set = *table.oldSets[newest - 1];
  SOURCENAME = check.tps.empty() ? name : set.file;
  std::string prefix(check.prefix);
  FileResult old = tryOpen(set);
  // Both layouts open the file, and the old one wins: GLtrn with 5 sets goes from "NEW" to
  // "OLD_5", PBgcl with 1 set to "OLD".
  if (old.code == 0) {
    ConversionStatus(check.label) = setStatus(check.sets);
    debugLine(prefix + "-" + setStatus(check.sets) + "!");
    // A plain file of a protected table is classified like any old file; only the companions
    // keep to their debug line.
    if (!check.has(companion)) {
      logLine(std::string(check.label) + " will be converted from set " + std::to_string(check.sets) + ".");
    }
    return;
  }
  // This failure is the expected answer for a current file, so it raises no flag and the status
  // stays "NEW".
  debugLine(prefix + std::to_string(check.sets) + "-Not OLD Error: " + std::to_string(old.code) + " " +
            std::string(rt::clip(old.text)) + " - " + conv::sourceName());
}

// The main template of the checks.
std::uint8_t checkTable(const TableCheck& check) {
  // A table the plan does not name, or names without a current declaration, is passed over with no
  // status change and no log line.
  const CheckedTable* table = plannedTable(check.label);
  if (table == nullptr || table->current == nullptr) return 0;
  std::string label(check.label);
  rt::OpenAttempts attempts;  // the file opened once for the layouts it is tried in
  beginCheck(check, check.file);
  if (!fileOfCheckExists(check, check.file)) {
    switch (check.missing) {
      case Missing::flag:
        logLine("Unable to find " + label + " file.  File not converted.");
        raiseMissingFlag();
        return 0;
      case Missing::skip: return 0;
      case Missing::create: createMissing(check, *table); return 0;
      // Goes on to the open although no file was found. For PBisl, PBism and PBooi "file not
      // found" is no mismatch, so it is logged below as a failed open and raises just the missing
      // flag.
      case Missing::noTest: break;
    }
  }
  FileResult current = tryOpen(*table->current);
  if (current.code == 0) {
    // Set before the companion rule runs, which replaces it only when the old set opens the file
    // too.
    ConversionStatus(check.label) = "NEW";
    // A file written plain before its table's protection is old when its newest old set, the
    // same record without the password, opens it.
    if (check.has(companion) || rt::writtenWithoutProtection(*table->current)) {
      applyCompanionRule(check, *table, check.file);
    }
    return 0;
  }
  // An error such as a refused access says nothing about the layout, so the old sets are not tried
  // and the status stays blank.
  if (!layoutMismatch(check, current.code)) {
    if (check.has(formatsError)) {
      current.restore();
      FormatFileError("Unable to open new " + label + " file.");
    } else {
      logLine("Unable to open new " + label + " file.  Error: " + current.suffix());
    }
    raiseUnclassifiedFlag(current.code);
    return 0;
  }
  // With no old set to try, a mismatch can only be reported: KEers gets a line with the code,
  // while KEsdf and KEsdl keep their blank status.
  if (check.sets == 0) {
    if (check.has(unknownWithCode)) {
      logLine(label + " is unknown version (" + std::to_string(current.code) + ").");
      raiseUnclassifiedFlag(current.code);
    }
    return 0;
  }
  classifyOldSets(check, *table, check.file, "Old " + label + " is unknown version");
  return 0;
}

}  // namespace

std::string FileResult::suffix() const { return std::to_string(code) + " " + std::string(rt::clip(text)) + "."; }

// A file system error carries its detail in the driver's own code and text, so those are put back;
// for other errors the code alone is enough.
void FileResult::restore() const {
  if (code == rt::errFileSystem) {
    rt::setDriverError(driverCode, driverText);
  } else {
    rt::setError(code);
  }
}

// Searches the plan in order, ignoring case. The pointer leads into the plan's own list, so it
// holds only while that list is unchanged.
const CheckedTable* plannedTable(std::string_view label) {
  for (const CheckedTable& table : conversionPlan().tables) {
    if (rt::equalsIgnoreCase(table.label, label)) return &table;
  }
  return nullptr;
}

// Blanking the status first means that a check which ends early leaves "" and not the result of an
// earlier check.
void beginCheck(const TableCheck& check, std::string_view name) {
  SOURCENAME = name;
  TARGETNAME = name;
  showFilePrompt("Checking " + std::string(check.label));
  ConversionStatus(check.label) = "";
}

bool fileOfCheckExists(const TableCheck& check, std::string_view name) {
  return rt::fileExists(name) || (!check.tps.empty() && rt::fileExists(check.tps));
}

FileResult tryOpen(const rt::TableDecl& decl) {
  // The table works on this buffer, which must be as large as the declared record and outlive the
  // table; both end with the call.
  std::vector<std::byte> record(decl.layout->size);
  rt::Table table(decl, record.data(), record.size());
  table.open(rt::accessReadWriteDenyWrite);
  // The error is copied before the close, which may set an error state of its own. A failed open
  // leaves nothing to close.
  FileResult result{rt::errorCode(), rt::error(), rt::fileErrorCode(), rt::fileError()};
  if (result.code == 0) table.close();
  return result;
}

FileResult tryCreate(const rt::TableDecl& decl) {
  std::vector<std::byte> record(decl.layout->size);
  rt::Table table(decl, record.data(), record.size());
  table.create();
  return FileResult{rt::errorCode(), rt::error(), rt::fileErrorCode(), rt::fileError()};
}

bool layoutMismatch(const TableCheck& check, int code) {
  if (code == rt::errInvalidRecordDeclaration || code == rt::errKeysMustBeRebuilt) return true;
  // "File not found" counts as a mismatch because a company may keep KEDNI.TPS and no KEDNI.BTV:
  // the current layout then finds nothing, but an old set that names the ".TPS" file can still
  // open it.
  return !check.has(narrowMismatch) && (code == rt::errFileNotFound || code == rt::errInvalidDataFile);
}

void classifyOldSets(const TableCheck& check, const CheckedTable& table, std::string_view name,
                     std::string_view unknown) {
  std::string label(check.label);
  rt::OpenAttempts attempts;  // the file opened once for the old sets it is tried in
  int lastCode = 0;
  for (int i = 0; i < check.sets; ++i) {
    // The first set that opens the file wins, so the direction matters. With 4 sets the order is
    // 4, 3, 2, 1; with setsAscending and 2 sets it is 1, 2.
    int set = check.has(setsAscending) ? i + 1 : check.sets - i;
    // A set the plan lacks is skipped, not treated as a failure.
    if (static_cast<std::size_t>(set) > table.oldSets.size() || table.oldSets[set - 1] == nullptr) continue;
    const rt::TableDecl& decl = *table.oldSets[static_cast<std::size_t>(set) - 1];
    TARGETNAME = name;
    SOURCENAME = check.tps.empty() ? name : decl.file;
    FileResult old = tryOpen(decl);
    if (old.code == 0) {
      logLine(label + " will be converted from set " + std::to_string(set) + ".");
      ConversionStatus(check.label) = setStatus(set);
      return;
    }
    // Any other error would tell nothing about the remaining sets either, so the search ends here
    // with the status still blank.
    if (!layoutMismatch(check, old.code)) {
      // Set 1 is called "old" without a number, unless the table has formatsError: PBiim's set 1
      // is logged as "(1)".
      bool numbered = set > 1 || check.has(formatsError);
      logLine((numbered ? "Unable to open " + label + " file (" + std::to_string(set) + ")."
                        : "Unable to open old " + label + " file.") +
              "  Error: " + old.suffix());
      raiseUnclassifiedFlag(old.code);
      return;
    }
    lastCode = old.code;
  }
  // The code shown is that of the last set tried, or 0 when the plan had none of them.
  logLine(std::string(unknown) + (check.has(unknownWithCode) ? " (" + std::to_string(lastCode) + ")." : "."));
  // A fixed code is passed in place of lastCode: lastCode may be "file not found", which would
  // raise the missing flag alone and not count the table as unclassified.
  raiseUnclassifiedFlag(rt::errInvalidRecordDeclaration);
}

std::string setStatus(int set) { return set == 1 ? "OLD" : "OLD_" + std::to_string(set); }

void raiseMissingFlag() { Run.missingFiles = 1; }

void raiseUnclassifiedFlag(int code) {
  raiseMissingFlag();
  if (code != rt::errFileNotFound) Run.unclassifiedFiles = 1;
}

// Runs the rows in list order. checkTable answers 0 on every path, so only a check of its own can
// stop the loop; the remaining tables are then not checked and the closing log line is not
// written. The work file call comes after the check, when the table's status is settled.
std::uint8_t CheckAllFiles() {
  for (const TableCheck& check : kChecks) {
    std::uint8_t result = check.special != nullptr ? check.special(check) : checkTable(check);
    if (result != 0) return result;
    makeWorkFileAhead(check.label);
  }
  showFilePrompt("File:");  // the converters name their files beside it
  logLine(std::string(60, '-'));
  return 0;
}

}  // namespace conv::checks

#include "conversion/conversion_plan.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "conversion/central_upgrade.h"
#include "conversion/conversion_log.h"
#include "conversion/conversion_run.h"
#include "conversion/payment_pass_mark.h"
#include "conversion/run_leftovers.h"
#include "conversion/table_checks.h"
#include "runtime/base/text.h"
#include "runtime/data/keys_ahead.h"
#include "runtime/data/work_files_ahead.h"
#include "runtime/sys/text_case.h"

namespace conv {
namespace {

constexpr std::array<std::string_view, 61> kOrder{
    "PBstr", "Central", "PBgid",    "PB3mm",    "PB7mm",    "PBiii", "PBkpm", "PBkcl", "PBooi", "PBoom", "PBsdv",
    "PBlnk", "PBnum",   "PBstf",    "PBaha",    "PBddv",    "PBdsv", "PBemv", "PBdri", "PBeam", "PBeil", "KEema",
    "PBemi", "PBepm",   "KEewa",    "KEenl",    "PBenm",    "PBdpm", "PBspm", "PBdim", "PBatm", "PBiit", "BKmst",
    "BKrec", "BKsup",   "BKvtu",    "BKvcg",    "BKvty",    "BKvtz", "GLacc", "GLtrn", "GLper", "PBgcl", "PBggl",
    "PBecm", "PBegl",   "PBzip",    "CMeit",    "KEdni",    "KEdnx", "KEers", "KErdf", "KErft", "KErzl", "KEssv",
    "KEsts", "KEstt",   "PWModule", "PWProced", "PWUserID", "KEoop"};

std::uint8_t answer(const Converter& converter) { return converter ? converter() : 0; }

const CheckedTable* entryOf(std::string_view label) {
  for (const CheckedTable& table : conversionPlan().tables) {
    if (rt::equalsIgnoreCase(table.label, label)) return &table;
  }
  return nullptr;
}

// The old set a status names: "OLD" 1, "OLD_2" .. "OLD_9" 2 to 9; 0 for any other status.
int setOf(std::string_view status) {
  status = rt::clip(status);
  if (status == "OLD") return 1;
  if (status.size() == 5 && status.starts_with("OLD_") && status[4] >= '2' && status[4] <= '9') return status[4] - '0';
  return 0;
}

std::uint8_t convertSet(const CheckedTable& table, int set) {
  if (set < 1 || static_cast<std::size_t>(set) > table.converters.size()) return 0;
  return answer(table.converters[static_cast<std::size_t>(set) - 1]);
}

// KEoop: "OLD" its set-1 converter, which announces the payment pass by its mark, then the pass;
// "CREATE" the pass alone; any other status the pass when an unfinished one left its mark.
std::uint8_t convertKEoop(const CheckedTable& table, std::string_view status) {
  if (status == "OLD") {
    if (!paymentPassMark() && !markPaymentPass(0)) {
      logLine("Unable to mark the payment pass of KEoop.");
      return StopConversion();
    }
    if (std::uint8_t stop = convertSet(table, 1); stop != 0) return stop;
    return ConvertKEoopPayments();
  }
  if (status == "CREATE" || paymentPassMark()) return ConvertKEoopPayments();
  return 0;
}

// The old set of the table that the run converts, as its ConversionStatus names it; 0 for none.
std::size_t convertedSet(const CheckedTable& table) {
  std::size_t set = static_cast<std::size_t>(setOf(std::string(ConversionStatus(table.label).clipped())));
  bool converted = set > 0 && set <= table.converters.size() && table.converters[set - 1];
  return converted && table.current != nullptr ? set : 0;
}

// True when some old set of the table has a converter.
bool hasConverter(const CheckedTable& table) {
  return std::any_of(table.converters.begin(), table.converters.end(), [](const Converter& c) { return bool(c); });
}

// The work files of the encrypted tables the run converts, those the checks did not key ahead,
// and the encrypted files their converters look up, get their keys derived meanwhile.
void prepareEncryptedFiles() {
  for (const CheckedTable& table : conversionPlan().tables) {
    std::size_t set = convertedSet(table);
    if (set == 0) continue;
    if (!Run.workFilesKeyedAhead.contains(std::string(table.label))) rt::prepareNewFiles(*table.current, 1);
    if (set > table.lookups.size()) continue;
    for (const rt::TableDecl* lookup : table.lookups[set - 1]) rt::prepareExistingFile(*lookup, lookup->file);
  }
}

}  // namespace

ConversionPlan& conversionPlan() {
  static ConversionPlan plan{.checkAllFiles = checks::CheckAllFiles, .convertCentral = central::ConvertCentral};
  return plan;
}

std::span<const std::string_view> conversionOrder() { return kOrder; }

// The checks open each table's file in its current layout: the keys of the encrypted ones are
// derived meanwhile, and so is the key of the work file each such table that a converter may
// convert would get, so that the conversions find it ready as the checks end. The keys the checks
// wait for are asked for first, then those of the encrypted files that no check opens but a
// converter looks up (KEdnh), which the conversions would otherwise wait for. A table the checks
// find current leaves its work file's key unused, and a look-up of a converter that does not run
// its file's.
std::uint8_t CheckAllFiles() {
  Run.workFilesKeyedAhead.clear();
  std::vector<const CheckedTable*> encryptedFiles;
  for (const CheckedTable& table : conversionPlan().tables) {
    if (table.current == nullptr) continue;
    if (rt::prepareExistingFile(*table.current, table.current->file)) encryptedFiles.push_back(&table);
  }
  for (const CheckedTable& table : conversionPlan().tables) {
    for (const std::vector<const rt::TableDecl*>& lookups : table.lookups) {
      for (const rt::TableDecl* lookup : lookups) rt::prepareExistingFile(*lookup, lookup->file);
    }
  }
  for (const CheckedTable* table : encryptedFiles) {
    if (!hasConverter(*table)) continue;
    rt::prepareNewFiles(*table->current, 1);
    Run.workFilesKeyedAhead.insert(std::string(table->label));
  }
  return answer(conversionPlan().checkAllFiles);
}

void makeWorkFileAhead(std::string_view label) {
  const CheckedTable* table = entryOf(label);
  if (table == nullptr || convertedSet(*table) == 0 || table->current->encrypted) return;
  rt::WorkFilesAhead::make(*table->current, kWorkFile);
}

std::uint8_t ConvertCentral() { return answer(conversionPlan().convertCentral); }
std::uint8_t ConvertKEoopPayments() { return answer(conversionPlan().convertKEoopPayments); }

std::uint8_t convertTables() {
  prepareEncryptedFiles();
  for (std::string_view label : kOrder) {
    std::uint8_t stop = 0;
    if (label == "Central") {
      stop = ConvertCentral();
    } else if (const CheckedTable* table = entryOf(label)) {
      std::string status(ConversionStatus(label).clipped());
      if (label == "KEoop") {
        stop = convertKEoop(*table, status);
      } else {
        stop = convertSet(*table, setOf(status));
      }
    }
    if (stop != 0) return stop;
  }
  return 0;
}

}  // namespace conv

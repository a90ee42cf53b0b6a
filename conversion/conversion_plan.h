// What a conversion run checks and converts: one entry per checked table and the hooks of the
// steps other parts of the converter fill.
//
// A CheckedTable names a table as the table checks and the converters know it: its label and
// prefix, its current declaration (bound to TARGETNAME) and its old sets (bound to SOURCENAME), set
// 1 first, and the converter of each set that has one (`Convert<T>Set<n>`, at index n - 1; none
// for a set that is only recognised). A converter answers the stop flag: non-zero only after
// StopConversion.
//
// convertTables runs, in the fixed order of the run, the one converter each table's
// ConversionStatus names ("OLD" set 1, "OLD_2" .. "OLD_9" set n); any other status, a set
// without a converter or a table without an entry runs nothing. Central is upgraded second,
// whatever the statuses, by the plan's convertCentral; KEoop last: "OLD" its set-1 converter then
// the payment pass, "CREATE" the payment pass alone, any other status the pass only when an
// unfinished one left its mark (payment_pass_mark.h). The first non-zero stop flag ends it and is
// its answer. Before the first, the keys of the work files of the encrypted tables it will convert
// and of the encrypted files their converters look up start being derived in the background
// (keys_ahead.h); so do those of the tables' encrypted files before the checks open them, and of
// the encrypted files the converters look up that no check opens. As the checks find a table old,
// its work file is made ahead (makeWorkFileAhead).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/data/declaration.h"

namespace conv {

using Converter = std::function<std::uint8_t()>;

struct CheckedTable {
  std::string_view label = {};
  std::string_view prefix = {};
  const rt::TableDecl* current = nullptr;
  std::vector<const rt::TableDecl*> oldSets = {};  // set 1 first
  std::vector<Converter> converters = {};          // converters[n - 1] converts set n
  // The tables converters[n - 1] looks up besides the table's own files, by set as converters.
  std::vector<std::vector<const rt::TableDecl*>> lookups = {};
};

struct ConversionPlan {
  std::vector<CheckedTable> tables = {};
  // The table checks: every table's ConversionStatus and the missing-files flag.
  Converter checkAllFiles = {};
  // The Central upgrade.
  Converter convertCentral = {};
  // The payment pass of KEoop (`ConvertKEoopPayments`).
  Converter convertKEoopPayments = {};
};

// The plan the program's runs follow, its checks and Central upgrade those of table_checks.h and
// central_upgrade.h; tests put a plan of their own in its place.
ConversionPlan& conversionPlan();

// The tables in the order the run converts them ("Central" stands for the Central upgrade).
std::span<const std::string_view> conversionOrder();

std::uint8_t CheckAllFiles();
// After the checks classify a table: when its status names an old set the run converts, its work
// file is made ahead (work_files_ahead.h), while the checks after it wait for the keys of encrypted
// files. An encrypted table's is not: its create waits for its key of fresh salt, derived meanwhile.
void makeWorkFileAhead(std::string_view label);
std::uint8_t ConvertCentral();
std::uint8_t ConvertKEoopPayments();
std::uint8_t convertTables();

}  // namespace conv

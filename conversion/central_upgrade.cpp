#include "conversion/central_upgrade.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/central_table.h"
#include "conversion/conversion_log.h"
#include "conversion/conversion_run.h"
#include "conversion/data_version.h"
#include "runtime/data/errors.h"
#include "runtime/data/share_lock.h"

namespace conv::central {
namespace {

// Reads record `number` into CEN; false after the failure was reported.
bool loadRecord(int number) {
  CEN.NUM = static_cast<rt::Byte>(number);
  Central.get(CEN_K__);
  if (rt::errorCode() == 0) return true;
  ReportFileError("Unable to load Central " + std::to_string(number) + " (error:" + std::to_string(rt::errorCode()) +
                  ").");
  return false;
}

bool saveRecord(int number) {
  Central.put();
  if (rt::errorCode() == 0) return true;
  ReportFileError("Unable to save Central " + std::to_string(number) + " (error:" + std::to_string(rt::errorCode()) +
                  ").");
  return false;
}

// Record `number` rewritten through its older layout `From` into its newer layout `To`, with
// `change` applied there: only the bytes both layouts and the stored record hold are carried.
template <class From, class To = From, void (*change)(To&) = nullptr>
bool rewrite(int number) {
  if (!loadRecord(number)) return false;
  From older{};
  centralToOverlay(CEN, older);
  To newer{};
  std::memcpy(static_cast<void*>(&newer), &older, std::min(sizeof(From), sizeof(To)));
  if constexpr (change != nullptr) change(newer);
  overlayToCentral(newer, CEN);
  return saveRecord(number);
}

// The oldest data gets its version marked: "DV", data version 0.
void markNumbered(C30Record& record) {
  record.REC_NUM = 30;
  record.DATAVERSIONID = "DV";
  record.DATAVERSION = 0;
}

// Record 4's last flag is cleared.
void clearLastFlag(C04Record& record) { record.LAST_FLAG = 0; }

using RecordRewrite = bool (*)(int);
struct RecordStep {
  int number;
  RecordRewrite rewrite;
};

constexpr RecordStep record1{1, rewrite<CentralRecord>};
constexpr RecordStep record2{2, rewrite<C02Record>};
constexpr RecordStep record3{3, rewrite<C03Record>};
constexpr RecordStep record4{4, rewrite<C04Record>};
constexpr RecordStep record9{9, rewrite<C09Record>};
constexpr RecordStep record10{10, rewrite<C10Record>};
constexpr RecordStep record11{11, rewrite<C11Record>};
constexpr RecordStep record18{18, rewrite<C18Record>};
constexpr RecordStep record20{20, rewrite<C20Record>};
constexpr RecordStep record22To2{22, rewrite<C22_1Record, C22_2Record>};
constexpr RecordStep record22{22, rewrite<C22_2Record, C22Record>};
constexpr RecordStep record24{24, rewrite<C24Record>};
constexpr RecordStep record26{26, rewrite<C26Record>};

// A step: its name, its target version (it runs when the old data version is below it: V1 for 0
// or less, V11 for 10 or less) and the records it rewrites.
struct UpgradeStep {
  std::string_view name;
  std::int32_t version;
  std::vector<RecordStep> records;
};

// Record 1 is rewritten whole: its layout belongs to the company name and address look-up.
const std::array<UpgradeStep, 14> kSteps{{
    {"UpgradeCentralToV1", 1, {record2, record3, record4, record24, {30, rewrite<C30Record, C30Record, markNumbered>}}},
    {"UpgradeCentralToV2", 2, {record3, record4}},
    {"UpgradeCentralToV3", 3, {record3, record4}},
    {"UpgradeCentralToV4", 4, {record3, record4}},
    {"UpgradeCentralToV6", 6, {record26}},
    {"UpgradeCentralToV7", 7, {record3, record4, record20, record24, record26}},
    {"UpgradeCentralToV8", 8, {record9, record10, record11, record26}},
    {"UpgradeCentralToV9", 9, {record1, record2, record3, record4, record18, record24}},
    {"UpgradeCentralToV10", 10, {record3, record4, record22To2}},
    {"UpgradeCentralToV11", 11, {}},
    {"UpgradeCentralToV12", 12, {}},
    {"UpgradeCentralToV14", 14, {record18}},
    {"UpgradeCentralToV18", 18, {record3, record4, record22}},
    {"UpgradeCentralToV19", 19, {record3, {4, rewrite<C04Record, C04Record, clearLastFlag>}}},
}};

// The step's records, in order; false when one could not be read or written.
bool runStep(const UpgradeStep& step) {
  for (const RecordStep& record : step.records) {
    if (!record.rewrite(record.number)) return false;
  }
  return true;
}

// Record 30 carries the program's data version and its text.
bool stampVersion() {
  if (!loadRecord(30)) return false;
  centralToOverlay(CEN, C30);
  C30.DATAVERSION = ProgramDataVersion;
  C30.DATAVERDESC = ProgramVersionText;
  overlayToCentral(C30, CEN);
  return saveRecord(30);
}

// The upgrade's writes committed. A failed commit keeps none of them, the stamp included, and is
// reported as the failed save of record 30.
bool commitUpgrade() {
  Central.flush();
  if (rt::errorCode() == 0) return true;
  ReportFileError("Unable to save Central 30 (error:" + std::to_string(rt::errorCode()) + ").");
  return false;
}

}  // namespace

std::uint8_t ConvertCentral() {
  Central.open(rt::accessReadWriteDenyNone);
  if (ReportFileError("Opening Central") != 0) return StopConversion();
  if (!loadRecord(30)) return StopConversion();
  centralToOverlay(CEN, C30);
  if (C30.DATAVERSIONID.view() == "DV" && C30.DATAVERSION == ProgramDataVersion) {
    Central.close();
    return 0;
  }
  // The steps' writes are one commit instead of one each. A step that fails ends the run with
  // the writes before it committed by StopConversion's close of Central, as if each had been
  // its own; a kill before the commit leaves Central as it was, for the next run to upgrade. When
  // another station holds Central, the writes go one at a time, each waiting for its turn.
  Central.stream();
  for (const UpgradeStep& step : kSteps) {
    if (Run.oldDataVersion < step.version && !runStep(step)) return StopConversion();
  }
  if (!stampVersion() || !commitUpgrade()) return StopConversion();
  logLine("Converted Central from data version " + Run.oldVersionText.str() + " (" +
          std::to_string(Run.oldDataVersion) + ")" + " to v" + std::string(ProgramVersionText) + " (" +
          std::to_string(ProgramDataVersion) + ").");
  Central.close();
  return 0;
}

}  // namespace conv::central

// A stand-in table converter, as the converters of the tables fill the run's plan: table `StandIn`
// (prefix SIN) from its old set 1 (code 10, name 30, keyed by SYSID) to its current layout (name
// 40 and ACTIVE, a unique key on CODE, so an old duplicate code is refused), through the work
// file "CONV0001.BTV" streamed and copied over "STANDIN.BTV", with the run's checks, counters,
// progress and log lines. The progress window shows the old file's name and the counters every
// 10 records.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "conversion/conversion_log.h"
#include "conversion/conversion_plan.h"
#include "conversion/conversion_run.h"
#include "conversion/tables/conversion_names.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "runtime/data/table_files.h"

#define STANDIN_1_FIELDS(F, G, X) \
  F(SYSID, rt::Long)              \
  F(CODE, rt::String<10>)         \
  F(NAME, rt::String<30>)
RT_RECORD(StandIn_1Record, STANDIN_1_FIELDS)
#define STANDIN_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(CODE, rt::String<10>)       \
  F(NAME, rt::String<40>)       \
  F(ACTIVE, rt::Byte)
RT_RECORD(StandInRecord, STANDIN_FIELDS)

inline constexpr rt::KeyDecl SIN_K__{"SIN:K__", "SYSID", rt::keyDuplicates};
inline constexpr rt::KeyDecl SIN_K_CODE{"SIN:K_CODE", "CODE", rt::keyUnique};
inline constexpr rt::TableDecl StandInDecl{.label = "StandIn",
                                           .prefix = "SIN",
                                           .driver = rt::Driver::Btrieve,
                                           .file = "STANDIN.BTV",
                                           .nameVariable = conv::targetName,
                                           .layout = &StandInRecordLayout,
                                           .keys = {&SIN_K_CODE}};
inline constexpr rt::TableDecl StandIn_1Decl =
    conv::oldSet(StandInDecl, "StandIn_1", "SIN_1", StandIn_1RecordLayout, "", {&SIN_K__});

namespace convtest {

inline std::uint8_t ConvertStandInSet1() {
  SOURCENAME = StandIn_1Decl.file;
  TARGETNAME = "CONV0001.BTV";
  conv::redrawProgress();
  StandIn_1Record old;
  StandInRecord fresh;
  rt::Table from(StandIn_1Decl, old);
  rt::Table to(StandInDecl, fresh);
  from.open(rt::accessReadWriteDenyWrite);
  if (conv::ReportFileError("Opening old StandIn") != 0) return conv::StopConversion();
  to.create();
  if (conv::ReportFileError("Creating new StandIn") != 0) return conv::StopConversion();
  to.open(rt::accessReadWriteDenyWrite);
  if (conv::ReportFileError("Opening new StandIn") != 0) return conv::StopConversion();
  to.stream();
  conv::L.COUNT = 0;
  conv::L.RECCOUNT = static_cast<std::int32_t>(from.records());
  conv::redrawProgress();
  std::string path = from.name();
  from.set();
  for (from.next(); rt::errorCode() != rt::errRecordNotAvailable; from.next()) {
    if (conv::ReportFileError("Getting next old StandIn") != 0) return conv::StopConversion();
    if (conv::L.COUNT % 10 == 0) conv::showPathString(path);
    fresh.clear();
    fresh.SYSID = old.SYSID;
    fresh.CODE = old.CODE;
    fresh.NAME = old.NAME;
    fresh.ACTIVE = 1;
    to.add();
    if (rt::errorCode() != 0) {
      conv::logRecordError("Unable to add to StandIn.  Error: " + std::to_string(rt::errorCode()) + " " + rt::error() +
                           ".");
    }
    ++conv::L.COUNT;
  }
  conv::redrawProgress();
  to.flush();
  from.close();
  to.close();
  rt::copyTableFile("CONV0001.BTV", StandInDecl.file);
  rt::removeTableFile("CONV0001.BTV");
  conv::logLine("Converted StandIn: " + std::to_string(conv::L.COUNT) + " records from set 1.");
  return 0;
}

// The plan of a folder whose only table is StandIn in old set 1.
inline conv::ConversionPlan standInPlan() {
  return {.tables = {{.label = "PBgid",
                      .prefix = "SIN",
                      .current = &StandInDecl,
                      .oldSets = {&StandIn_1Decl},
                      .converters = {ConvertStandInSet1}}},
          .checkAllFiles = [] {
            conv::ConversionStatus("PBgid") = "OLD";
            return std::uint8_t{0};
          }};
}

}  // namespace convtest

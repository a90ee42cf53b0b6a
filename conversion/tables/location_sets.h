// The company list `Location` as the converter's Location file conversion reads and writes it.
//
// Old layout (95 bytes): code, name and path, declared twice, `LOC_OB` (Btrieve, "LOCATION.BTV")
// and `LOC_OT` (TopSpeed, "LOCATION.TPS"). New layout: the current Location record (345 bytes,
// suite/varnix32/location_table.h), declared twice as the work files `LOC_NB` ("LOCATION_NB.BTV")
// and `LOC_NT` ("LOCATION_NT.TPS"). All four name their file through LocationConversionName, which
// the conversion sets to the working directory and the file before each open or create.
#pragma once

#include <string>

#include "runtime/base/fixed_string.h"
#include "runtime/data/declaration.h"
#include "suite/varnix32/location_table.h"

#define LOCATION_OLD_FIELDS(F, G, X) \
  F(CODE, rt::String<5>)             \
  F(NAME, rt::String<40>)            \
  F(PATH, rt::String<50>)
RT_RECORD(LocationOldRecord, LOCATION_OLD_FIELDS)
static_assert(sizeof(LocationOldRecord) == 95);

inline rt::String<1024> LocationConversionName;
inline std::string locationConversionName() { return LocationConversionName.str(); }

namespace conv {

constexpr rt::TableDecl locationLayout(std::string_view label, rt::Driver driver, const rt::Layout& layout) {
  return rt::TableDecl{.label = label,
                       .prefix = label,
                       .driver = driver,
                       .nameVariable = locationConversionName,
                       .options = driver == rt::Driver::Btrieve ? "/PAGESIZE=1536" : "",
                       .layout = &layout,
                       .keys = {&LOC_K_CODE}};
}

}  // namespace conv

inline constexpr rt::TableDecl LOC_OBDecl =
    conv::locationLayout("LOC_OB", rt::Driver::Btrieve, LocationOldRecordLayout);
inline constexpr rt::TableDecl LOC_OTDecl =
    conv::locationLayout("LOC_OT", rt::Driver::TopSpeed, LocationOldRecordLayout);
inline constexpr rt::TableDecl LOC_NBDecl = conv::locationLayout("LOC_NB", rt::Driver::Btrieve, LocationRecordLayout);
inline constexpr rt::TableDecl LOC_NTDecl = conv::locationLayout("LOC_NT", rt::Driver::TopSpeed, LocationRecordLayout);
static_assert(rt::valid(LOC_OBDecl) && rt::valid(LOC_OTDecl) && rt::valid(LOC_NBDecl) && rt::valid(LOC_NTDecl));

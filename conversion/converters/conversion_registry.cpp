#include "conversion/converters/conversion_registry.h"

#include "conversion/converters/pbstr_conversions.h"
#include "conversion/tables/pbstr_table.h"

namespace conv {

std::uint8_t ConvertKEersSet1() { return 0; }

std::vector<CheckedTable> checkedTables() {
  return {
      {.label = "PBstr",
       .prefix = "PBS",
       .current = &PBstrDecl,
       .oldSets = {&PBstr_1Decl, &PBstr_2Decl},
       .converters = {converter(ConvertPBstrSet1), converter(ConvertPBstrSet2)}},
  };
}

void registerConversions() { conversionPlan().tables = checkedTables(); }

}  // namespace conv

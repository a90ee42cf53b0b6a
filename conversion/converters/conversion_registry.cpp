#include "conversion/converters/conversion_registry.h"

#include <utility>

#include "conversion/converters/pbstr_conversions.h"
#include "conversion/converters/rule_conversion_tables.h"
#include "conversion/tables/pbstr_table.h"

namespace conv {

std::uint8_t ConvertKEersSet1() { return 0; }

std::vector<CheckedTable> checkedTables() {
  std::vector<CheckedTable> tables{
      {.label = "PBstr",
       .prefix = "PBS",
       .current = &PBstrDecl,
       .oldSets = {&PBstr_1Decl, &PBstr_2Decl},
       .converters = {converter(ConvertPBstrSet1), converter(ConvertPBstrSet2)}},
  };
  for (CheckedTable& table : ruleConversionTables()) tables.push_back(std::move(table));
  return tables;
}

void registerConversions() { conversionPlan().tables = checkedTables(); }

}  // namespace conv

/*
 * Pairs the set-1 layout of three tables with their current layouts and adds no rules, look-ups or
 * per-record steps, so the conversions are pure descriptions.
 */
#include "conversion/converters/report_table_conversions.h"

#include "conversion/tables/kerdf_sets.h"
#include "conversion/tables/kerft_sets.h"
#include "conversion/tables/kerzl_table.h"

namespace conv {

const Conversion ConvertKErzlSet1{.from = &KErzl_1Decl, .to = &KErzlDecl, .result = Result::NoCount};
const Conversion ConvertKErftSet1{.from = &KErft_1Decl, .to = &KErftTarget, .result = Result::NoCount};
const Conversion ConvertKErdfSet1{.from = &KErdf_1Decl, .to = &KErdfTarget, .result = Result::NoCount};

}  // namespace conv

/*
 * Describes three conversions as plain data with neither rules nor hooks, so a current field that
 * has no namesake in the old set gets no value from these rows.
 */
#include "conversion/converters/staff_conversions.h"

#include "conversion/tables/kessv_table.h"
#include "conversion/tables/kests_sets.h"
#include "conversion/tables/kestt_sets.h"

namespace conv {

const Conversion ConvertKEsttSet1{.from = &KEstt_1Decl, .to = &KEsttTarget, .set = 1, .result = Result::AlwaysCount};
const Conversion ConvertKEstsSet1{.from = &KEsts_1Decl, .to = &KEstsTarget, .set = 1, .result = Result::AlwaysCount};
const Conversion ConvertKEssvSet1{.from = &KEssv_1Decl, .to = &KEssvDecl, .set = 1, .result = Result::AlwaysCount};

}  // namespace conv

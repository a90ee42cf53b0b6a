/*
 * Declares three set 1 conversions; two have no rules and rely wholly on the copy by name, while
 * the staff codes also get new SYSIDs.
 */
#include "conversion/converters/order_line_conversions.h"

#include "conversion/tables/pbdri_table.h"
#include "conversion/tables/pbooi_table.h"
#include "conversion/tables/pbstf_table.h"

namespace conv {

const Conversion ConvertPBooiSet1{.from = &PBooi_1Decl, .to = &PBooiDecl, .set = 1};
const Conversion ConvertPBdriSet1{.from = &PBdri_1Decl, .to = &PBdriDecl, .set = 1};
const Conversion ConvertPBstfSet1{
    .from = &PBstf_1Decl, .to = &PBstfDecl, .set = 1, .rules = {number(&PBstfRecord::SYSID)}};

}  // namespace conv

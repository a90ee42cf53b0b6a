/*
 * Declares the conversions of PBspm and PBdpm, where both sets mark records active and only set 1
 * assigns new numbers.
 */
#include "conversion/converters/name_schedule_conversions.h"

#include "conversion/tables/pbdpm_table.h"
#include "conversion/tables/pbspm_table.h"

namespace conv {

// Without a number rule, SYSID is left as the mapping by name filled it.
const Conversion ConvertPBspmSet2{
    .from = &PBspm_2Decl, .to = &PBspmDecl, .set = 2, .rules = {set(&PBspmRecord::ACTIVE, 1)}};
// ECM_CODE needs its own rule because the old field is called EEM_CODE and would not be matched by
// name.
const Conversion ConvertPBspmSet1{.from = &PBspm_1Decl,
                                  .to = &PBspmDecl,
                                  .set = 1,
                                  .rules = {number(&PBspmRecord::SYSID), set(&PBspmRecord::ACTIVE, 1),
                                            from(&PBspmRecord::ECM_CODE, &PBspm_1Record::EEM_CODE)}};

const Conversion ConvertPBdpmSet2{
    .from = &PBdpm_2Decl, .to = &PBdpmDecl, .set = 2, .rules = {set(&PBdpmRecord::ACTIVE, 1)}};
// PBdpm needs no rule for a renamed code, unlike PBspm set 1.
const Conversion ConvertPBdpmSet1{.from = &PBdpm_1Decl,
                                  .to = &PBdpmDecl,
                                  .set = 1,
                                  .rules = {number(&PBdpmRecord::SYSID), set(&PBdpmRecord::ACTIVE, 1)}};

}  // namespace conv

/*
 * Declares the conversions of item links and addresses, two old sets each. Links are renumbered,
 * while addresses only have their active flag set.
 */
#include "conversion/converters/item_link_address_conversions.h"

#include "conversion/tables/pbeam_table.h"
#include "conversion/tables/pbeil_table.h"

namespace conv {

// The rule runs after mapping by name, so the new number replaces an old SYSID.
const Conversion ConvertPBeilSet2{
    .from = &PBeil_2Decl, .to = &PBeilDecl, .set = 2, .rules = {number(&PBeilRecord::SYSID)}};
const Conversion ConvertPBeilSet1{
    .from = &PBeil_1Decl, .to = &PBeilDecl, .set = 1, .rules = {number(&PBeilRecord::SYSID)}};

// There is no number rule here: SYSID must come through unchanged from the old record.
const Conversion ConvertPBeamSet2{.from = &PBeam_2Decl,
                                  .to = &PBeamDecl,
                                  .set = 2,
                                  .rules = {set(&PBeamRecord::ACTIVE, 1)},
                                  .oldOpenText = "Opening old PBeam1"};
const Conversion ConvertPBeamSet1{.from = &PBeam_1Decl,
                                  .to = &PBeamDecl,
                                  .set = 1,
                                  .rules = {set(&PBeamRecord::ACTIVE, 1)},
                                  .oldOpenText = "Opening old PBeam1"};

}  // namespace conv

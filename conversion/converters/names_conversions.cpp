/*
 * Declares how two tables go from each old set directly to the current layout. Set 2 and set 1
 * have separate descriptions because the rules that read an old field are tied to that set's
 * record type.
 */
#include "conversion/converters/names_conversions.h"

#include "conversion/tables/pbecm_table.h"
#include "conversion/tables/pbegl_table.h"

namespace conv {

// There is no ACTIVE rule here, unlike set 1 below, so the value is left to the copy by name.
const Conversion ConvertPBecmSet2{.from = &PBecm_2Decl,
                                  .to = &PBecmDecl,
                                  .set = 2,
                                  .rules = {from(&PBecmRecord::NAME, Field(&PBecm_2Record::NAME_G))}};
const Conversion ConvertPBecmSet1{
    .from = &PBecm_1Decl,
    .to = &PBecmDecl,
    .set = 1,
    .rules = {from(&PBecmRecord::NAME, Field(&PBecm_1Record::NAME_G)), set(&PBecmRecord::ACTIVE, 1)}};

// Both old sets use the same rules, so a change to the numbering or to ACTIVE belongs in both.
const Conversion ConvertPBeglSet2{.from = &PBegl_2Decl,
                                  .to = &PBeglDecl,
                                  .set = 2,
                                  .rules = {number(&PBeglRecord::SYSID), set(&PBeglRecord::ACTIVE, 1)}};
const Conversion ConvertPBeglSet1{.from = &PBegl_1Decl,
                                  .to = &PBeglDecl,
                                  .set = 1,
                                  .rules = {number(&PBeglRecord::SYSID), set(&PBeglRecord::ACTIVE, 1)}};

}  // namespace conv

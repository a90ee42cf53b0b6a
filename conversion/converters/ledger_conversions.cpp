/*
 * Declares the ledger conversions, most of which rely on mapping by name; rules appear only where
 * a field was renamed or needs a constant.
 */
#include "conversion/converters/ledger_conversions.h"

#include "conversion/tables/glacc_sets.h"
#include "conversion/tables/glper_table.h"
#include "conversion/tables/gltrn_sets.h"
#include "conversion/tables/pbgcl_table.h"
#include "conversion/tables/pbggl_table.h"

namespace conv {

const Conversion ConvertPBgglSet1{.from = &PBggl_1Decl, .to = &PBgglDecl, .set = 1};
const Conversion ConvertPBgclSet1{.from = &PBgcl_1Decl, .to = &PBgclDecl, .set = 1};
const Conversion ConvertGLperSet1{.from = &GLper_1Decl, .to = &GLperDecl, .set = 1};

const Conversion ConvertGLtrnSet5{.from = &GLtrn_5Decl, .to = &GLtrnTarget, .set = 5};
// FROM and ORIGIN have different names, so mapping by name cannot join them. Each row must name
// the FROM of its own old record, because a Field carries the offset within that one layout; set
// 4's offset need not suit set 3.
const Conversion ConvertGLtrnSet4{
    .from = &GLtrn_4Decl, .to = &GLtrnTarget, .set = 4, .rules = {from(&GLtrnRecord::ORIGIN, &GLtrn_4Record::FROM)}};
const Conversion ConvertGLtrnSet3{
    .from = &GLtrn_3Decl, .to = &GLtrnTarget, .set = 3, .rules = {from(&GLtrnRecord::ORIGIN, &GLtrn_3Record::FROM)}};
const Conversion ConvertGLtrnSet2{
    .from = &GLtrn_2Decl, .to = &GLtrnTarget, .set = 2, .rules = {from(&GLtrnRecord::ORIGIN, &GLtrn_2Record::FROM)}};
const Conversion ConvertGLtrnSet1{
    .from = &GLtrn_1Decl, .to = &GLtrnTarget, .set = 1, .rules = {from(&GLtrnRecord::ORIGIN, &GLtrn_1Record::FROM)}};

// Set after the mapping, so 1 stands whatever the old record held.
const Conversion ConvertGLaccSet1{
    .from = &GLacc_1Decl, .to = &GLaccTarget, .set = 1, .rules = {set(&GLaccRecord::ACTIVE, 1)}};

}  // namespace conv

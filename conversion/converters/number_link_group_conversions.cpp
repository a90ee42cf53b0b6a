/*
 * Declares the conversions of three tables, each old set going directly to the current layout. All
 * of them renumber SYSID, and further rules appear only where the copy by name would leave a field
 * without its value.
 */
#include "conversion/converters/number_link_group_conversions.h"

#include "conversion/tables/pbgid_table.h"
#include "conversion/tables/pblnk_sets.h"
#include "conversion/tables/pbnum_table.h"

namespace conv {

const Conversion ConvertPBnumSet3{
    .from = &PBnum_3Decl, .to = &PBnumDecl, .set = 3, .rules = {number(&PBnumRecord::SYSID)}};
// The DATE3 source is typed on PBnum_2Record, so set 1 repeats the rule with its own record type.
const Conversion ConvertPBnumSet2{
    .from = &PBnum_2Decl,
    .to = &PBnumDecl,
    .set = 2,
    .rules = {number(&PBnumRecord::SYSID), from(&PBnumRecord::DATE3, &PBnum_2Record::DATE1)}};
const Conversion ConvertPBnumSet1{
    .from = &PBnum_1Decl,
    .to = &PBnumDecl,
    .set = 1,
    .rules = {number(&PBnumRecord::SYSID), from(&PBnumRecord::DATE3, &PBnum_1Record::DATE1)}};

// Both link sets write to PBlnkTarget, which stands where the other tables here name their current
// declaration.
const Conversion ConvertPBlnkSet2{
    .from = &PBlnk_2Decl, .to = &PBlnkTarget, .set = 2, .rules = {number(&PBlnkRecord::SYSID)}};
const Conversion ConvertPBlnkSet1{
    .from = &PBlnk_1Decl, .to = &PBlnkTarget, .set = 1, .rules = {number(&PBlnkRecord::SYSID)}};

const Conversion ConvertPBgidSet1{.from = &PBgid_1Decl,
                                  .to = &PBgidDecl,
                                  .set = 1,
                                  .rules = {number(&PBgidRecord::SYSID), set(&PBgidRecord::ACTIVE, 1)}};

}  // namespace conv

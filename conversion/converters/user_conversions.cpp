/*
 * Describes three conversions as data, each with a single rule that fills one field on top of the
 * mapping by name.
 */
#include "conversion/converters/user_conversions.h"

#include "conversion/tables/pwmodule_table.h"
#include "conversion/tables/pwproced_table.h"
#include "conversion/tables/pwuserid_table.h"

namespace conv {

// The -1 is an offset in days: a run on the 15th stores the 14th.
const Conversion ConvertPWUserIDSet1{
    .from = &PWUserID_1Decl, .to = &PWUserIDTarget, .set = 1, .rules = {today(&PWUserIDRecord::PWDATE, -1)}};

const Conversion ConvertPWProcedSet1{
    .from = &PWProced_1Decl, .to = &PWProcedDecl, .set = 1, .rules = {number(&PWProcedRecord::SYSID)}};

const Conversion ConvertPWModuleSet1{
    .from = &PWModule_1Decl, .to = &PWModuleDecl, .set = 1, .rules = {number(&PWModuleRecord::SYSID)}};

}  // namespace conv

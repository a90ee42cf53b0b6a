/*
 * Declares constant conversion descriptions, one for each old set, that pair an old layout with
 * the current one. Each old set goes straight to the current layout, so a set 1 file does not pass
 * through set 2 on the way. The rules hold what a copy by name cannot give: the new SYSID and, in
 * one set, a field whose source has another name.
 */
#include "conversion/converters/names_companion_conversions.h"

#include "conversion/tables/pbaha_table.h"
#include "conversion/tables/pbddv_table.h"
#include "conversion/tables/pbdsv_table.h"
#include "conversion/tables/pbemv_table.h"
#include "conversion/tables/pbsdv_table.h"

namespace conv {

const Conversion ConvertPBemvSet1{
    .from = &PBemv_1Decl, .to = &PBemvDecl, .set = 1, .rules = {number(&PBemvRecord::SYSID)}};
const Conversion ConvertPBdsvSet1{
    .from = &PBdsv_1Decl, .to = &PBdsvDecl, .set = 1, .rules = {number(&PBdsvRecord::SYSID)}};

const Conversion ConvertPBddvSet3{
    .from = &PBddv_3Decl, .to = &PBddvDecl, .set = 3, .rules = {number(&PBddvRecord::SYSID)}};
const Conversion ConvertPBddvSet2{
    .from = &PBddv_2Decl, .to = &PBddvDecl, .set = 2, .rules = {number(&PBddvRecord::SYSID)}};
// The source of ACCT is a member of PBddv_1Record, so this rule fits set 1 alone and cannot be
// shared with the sets above.
const Conversion ConvertPBddvSet1{
    .from = &PBddv_1Decl,
    .to = &PBddvDecl,
    .set = 1,
    .rules = {number(&PBddvRecord::SYSID), from(&PBddvRecord::ACCT, &PBddv_1Record::BANK)}};

const Conversion ConvertPBsdvSet2{
    .from = &PBsdv_2Decl, .to = &PBsdvDecl, .set = 2, .rules = {number(&PBsdvRecord::SYSID)}};
const Conversion ConvertPBsdvSet1{
    .from = &PBsdv_1Decl, .to = &PBsdvDecl, .set = 1, .rules = {number(&PBsdvRecord::SYSID)}};

const Conversion ConvertPBahaSet1{
    .from = &PBaha_1Decl, .to = &PBahaDecl, .set = 1, .rules = {number(&PBahaRecord::SYSID)}};

}  // namespace conv

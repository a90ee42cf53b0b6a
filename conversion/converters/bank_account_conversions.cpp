/*
 * Declares four conversions that share one target and one rule and differ only in old declaration
 * and set number, so a change to the rule has to be made in all four.
 */
#include "conversion/converters/bank_account_conversions.h"

#include "conversion/tables/bkmst_table.h"

namespace conv {

const Conversion ConvertBKmstSet4{
    .from = &BKmst_4Decl, .to = &BKmstDecl, .set = 4, .rules = {set(&BKmstRecord::ACTIVE, 1)}};
const Conversion ConvertBKmstSet3{
    .from = &BKmst_3Decl, .to = &BKmstDecl, .set = 3, .rules = {set(&BKmstRecord::ACTIVE, 1)}};
const Conversion ConvertBKmstSet2{
    .from = &BKmst_2Decl, .to = &BKmstDecl, .set = 2, .rules = {set(&BKmstRecord::ACTIVE, 1)}};
const Conversion ConvertBKmstSet1{
    .from = &BKmst_1Decl, .to = &BKmstDecl, .set = 1, .rules = {set(&BKmstRecord::ACTIVE, 1)}};

}  // namespace conv

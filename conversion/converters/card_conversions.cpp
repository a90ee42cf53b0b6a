#include "conversion/converters/card_conversions.h"

#include "conversion/tables/bksup_table.h"
#include "conversion/tables/bkvcg_table.h"
#include "conversion/tables/bkvtu_table.h"
#include "conversion/tables/bkvty_table.h"
#include "conversion/tables/bkvtz_table.h"

namespace conv {

const Conversion ConvertBKvtzSet3{
    .from = &BKvtz_3Decl,
    .to = &BKvtzDecl,
    .set = 3,
    .rules = {set(&BKvtzRecord::EMV_FLAG, 0), set(&BKvtzRecord::EMV_HOST, defaultTerminalHost),
              set(&BKvtzRecord::EMV_PORT, defaultTerminalPort)}};
const Conversion ConvertBKvtzSet2{.from = &BKvtz_2Decl, .to = &BKvtzDecl, .set = 2};
const Conversion ConvertBKvtzSet1{.from = &BKvtz_1Decl, .to = &BKvtzDecl, .set = 1};

const Conversion ConvertBKvtySet2{.from = &BKvty_2Decl, .to = &BKvtyDecl, .set = 2};
const Conversion ConvertBKvtySet1{.from = &BKvty_1Decl, .to = &BKvtyDecl, .set = 1};

// The old and the current record are the same fields at the same places, so the fields by name
// are the whole record as one block.
const Conversion ConvertBKvcgSet1{.from = &BKvcg_1Decl, .to = &BKvcgDecl, .set = 1};

const Conversion ConvertBKvtuSet2{
    .from = &BKvtu_2Decl, .to = &BKvtuDecl, .set = 2, .rules = {set(&BKvtuRecord::BKZ_SYSID_EMV, 2)}};
const Conversion ConvertBKvtuSet1{.from = &BKvtu_1Decl, .to = &BKvtuDecl, .set = 1};

const Conversion ConvertBKsupSet1{
    .from = &BKsup_1Decl, .to = &BKsupDecl, .set = 1, .rules = {number(&BKsupRecord::SYSID)}};

}  // namespace conv

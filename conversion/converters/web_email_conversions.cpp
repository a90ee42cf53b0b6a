/*
 * Describes three conversions as data; the two from set 1 carry a rule for ACTIVE, while the one
 * from set 2 leaves that field to the mapping by name.
 */
#include "conversion/converters/web_email_conversions.h"

#include "conversion/tables/keema_table.h"
#include "conversion/tables/keewa_table.h"

namespace conv {

const Conversion ConvertKEewaSet2{.from = &KEewa_2Decl, .to = &KEewaDecl, .set = 2, .result = Result::AlwaysCount};
// Rules are applied after the fields are mapped, so the 1 stands whatever the old record held.
const Conversion ConvertKEewaSet1{.from = &KEewa_1Decl,
                                  .to = &KEewaDecl,
                                  .set = 1,
                                  .result = Result::AlwaysCount,
                                  .rules = {set(&KEewaRecord::ACTIVE, 1)}};
const Conversion ConvertKEemaSet1{.from = &KEema_1Decl,
                                  .to = &KEemaDecl,
                                  .set = 1,
                                  .result = Result::AlwaysCount,
                                  .rules = {set(&KEemaRecord::ACTIVE, 1)}};

}  // namespace conv

// The companions of the names master `PBemv`, `PBdsv`, `PBddv` (sets 3 to 1), `PBsdv` (sets 2 and
// 1) and `PBaha`: every record numbered 1, 2, 3 ... in the order of the old file, every field by
// name (set 3 of `PBddv` keeps its SECURITYCODE), and `PBddv` set 1 takes ACCT from its BANK.
// `PBddv` is now encrypted with its owner password.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBemvSet1;
extern const Conversion ConvertPBdsvSet1;
extern const Conversion ConvertPBddvSet3;
extern const Conversion ConvertPBddvSet2;
extern const Conversion ConvertPBddvSet1;
extern const Conversion ConvertPBsdvSet2;
extern const Conversion ConvertPBsdvSet1;
extern const Conversion ConvertPBahaSet1;

}  // namespace conv

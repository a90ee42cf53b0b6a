// The order lines `PBooi`, the records linked to them `PBdri` (REF widened by name) and the staff
// codes `PBstf` (numbered 1, 2, 3 ... in the order of the old file) from their old set 1.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBooiSet1;
extern const Conversion ConvertPBdriSet1;
extern const Conversion ConvertPBstfSet1;

}  // namespace conv

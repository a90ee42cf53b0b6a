// The order master `PBoom` from its old sets 1 to 9: every field by name, SYSIDs kept, the count
// line always. Sets 1 to 5 kept an order's description in FOB: for the order types "X", "C",
// "H", "Q" and "O" it moves to DESC.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBoomSet1;
extern const Conversion ConvertPBoomSet2;
extern const Conversion ConvertPBoomSet3;
extern const Conversion ConvertPBoomSet4;
extern const Conversion ConvertPBoomSet5;
extern const Conversion ConvertPBoomSet6;
extern const Conversion ConvertPBoomSet7;
extern const Conversion ConvertPBoomSet8;
extern const Conversion ConvertPBoomSet9;

}  // namespace conv

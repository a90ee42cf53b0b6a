// The web addresses `KEewa` (sets 2 and 1, the address from its memo) and e-mail addresses
// `KEema` (set 1) of the names master: SYSIDs kept, records from set 1 active, and the result
// line always counts.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertKEewaSet2;
extern const Conversion ConvertKEewaSet1;
extern const Conversion ConvertKEemaSet1;

}  // namespace conv

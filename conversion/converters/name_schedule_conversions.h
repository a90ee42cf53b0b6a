// `PBspm` and `PBdpm` from their old sets 2 and 1: every record active; set 1 numbered 1, 2, 3 ...
// in the order of the old file, and `PBspm` set 1 takes ECM_CODE from its old EEM_CODE.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBspmSet2;
extern const Conversion ConvertPBspmSet1;
extern const Conversion ConvertPBdpmSet2;
extern const Conversion ConvertPBdpmSet1;

}  // namespace conv

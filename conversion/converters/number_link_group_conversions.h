// The numbering rows `PBnum` (sets 3 to 1), the links `PBlnk` (sets 2 and 1) and the groups
// `PBgid` (set 1): every record numbered 1, 2, 3 ... in the order of the old file, every field by
// name (set 3 of `PBnum` keeps its DATE3 and DATE4); sets 2 and 1 of `PBnum` take DATE3 from the
// old DATE1, and every group is active.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBnumSet3;
extern const Conversion ConvertPBnumSet2;
extern const Conversion ConvertPBnumSet1;
extern const Conversion ConvertPBlnkSet2;
extern const Conversion ConvertPBlnkSet1;
extern const Conversion ConvertPBgidSet1;

}  // namespace conv

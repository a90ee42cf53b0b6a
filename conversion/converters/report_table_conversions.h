// The region, report source type and report format tables (`KErzl`, `KErft`, `KErdf`) from their
// TopSpeed files: the same records copied into the Btrieve files, the TopSpeed files left in place,
// and the result line without a count.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertKErzlSet1;
extern const Conversion ConvertKErftSet1;
extern const Conversion ConvertKErdfSet1;

}  // namespace conv

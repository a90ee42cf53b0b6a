// The staff master, the staff schedule and the staff data per name from their old set 1: every
// field by name and the notes from the memo into the record; the result line always counts.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertKEsttSet1;
extern const Conversion ConvertKEstsSet1;
extern const Conversion ConvertKEssvSet1;

}  // namespace conv

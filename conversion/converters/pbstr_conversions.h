// The code table `PBstr` from its old sets 2 and 1: every field by name, ACTIVE 1 for set 1; a
// refused record is named by its type and code.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBstrSet2;
extern const Conversion ConvertPBstrSet1;

}  // namespace conv

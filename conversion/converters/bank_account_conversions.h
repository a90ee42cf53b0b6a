// The bank accounts `BKmst` from their old sets 4 to 1: every field by name (a one-byte SYSID
// widened, the next transfer number from wherever the old set kept it) and every account active.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertBKmstSet4;
extern const Conversion ConvertBKmstSet3;
extern const Conversion ConvertBKmstSet2;
extern const Conversion ConvertBKmstSet1;

}  // namespace conv

// The item links `PBeil` (numbered 1, 2, 3 ... in the order of the old file, REF widened by name)
// and the addresses `PBeam` (SYSIDs kept, every address active, codes and phone extensions widened
// by name) from their old sets 2 and 1. The old address file's open is checked as
// "Opening old PBeam1" for both sets.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBeilSet2;
extern const Conversion ConvertPBeilSet1;
extern const Conversion ConvertPBeamSet2;
extern const Conversion ConvertPBeamSet1;

}  // namespace conv

// The item kits `PBkpm`, their lines `PBkcl` and the item images `PBiii` from their old set 1:
// every field by name, no numbering, and the result line always counts. An image's packed item
// number becomes a LONG; one outside the LONG range leaves its record out, logged as a refused add.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBkpmSet1;
extern const Conversion ConvertPBkclSet1;
extern const Conversion ConvertPBiiiSet1;

}  // namespace conv

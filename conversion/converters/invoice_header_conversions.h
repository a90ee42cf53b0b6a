// The invoice headers `PBdim` from their old sets 4 to 1: every field by name (ORDER padded to 20,
// set 1's TAX_AREA to 5); the shipping, payer and sales fields that sets 2 and 1 lack start blank.
// An invoice of sets 2 and 1 that came from an order (blank type, ORIGIN "O") takes its sales
// region, source, job type and offer code from the order of type "O" numbered ORIG_NUM in the
// order master `PBoom` (converted earlier in the run; every set opens it, with "Opening OOM for
// DIM"); an order not found leaves them blank. The count line is written always, 0 included.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBdimSet4;
extern const Conversion ConvertPBdimSet3;
extern const Conversion ConvertPBdimSet2;
extern const Conversion ConvertPBdimSet1;

}  // namespace conv

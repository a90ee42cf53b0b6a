// The account transactions `PBatm` from their old sets 4 to 1 and their item lines `PBiit` from
// sets 2 and 1: every field by name (texts padded to their new lengths). A customer's invoice or
// credit ("D" transactions of type "I" or "C") takes its sales region, source, job type and offer
// code from the invoice header of its number (`PBdim`, converted earlier in the run, opened with
// "Opening DIM for ATM"); other transactions, and those whose header is not found, keep them
// blank. Both tables write "Converted empty <T> from set <n>." for an empty file.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBatmSet4;
extern const Conversion ConvertPBatmSet3;
extern const Conversion ConvertPBatmSet2;
extern const Conversion ConvertPBatmSet1;
extern const Conversion ConvertPBiitSet2;
extern const Conversion ConvertPBiitSet1;

}  // namespace conv

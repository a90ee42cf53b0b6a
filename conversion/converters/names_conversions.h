// The names master `PBecm` and the name ledger codes `PBegl` from their old sets 2 and 1. A name
// takes the old name group whole (its 30 and 10 characters, trailing blanks kept); names from set 1
// become active. Ledger codes are numbered 1, 2, 3 ... in the order of the old file and active.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBecmSet2;
extern const Conversion ConvertPBecmSet1;
extern const Conversion ConvertPBeglSet2;
extern const Conversion ConvertPBeglSet1;

}  // namespace conv

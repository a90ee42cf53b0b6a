// The memo tables `PB7mm` and `PB3mm` from old set 1: the memo beside the record goes into MEMO;
// a refused row is named by its type, SYSID, sequence and the start of its text. The work file
// replaces "PB7mm.BTV" and "PB3mm.BTV", spelt so, while the old files open as "PB7MM.BTV" and
// "PB3MM.BTV".
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPB7mmSet1;
extern const Conversion ConvertPB3mmSet1;

}  // namespace conv

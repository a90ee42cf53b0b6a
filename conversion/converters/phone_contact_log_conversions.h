// The phone numbers `PBepm` (sets 6 to 1) and the contact log `PBemi` (sets 6 to 1) of the names
// master.
//
// Phone numbers: every set blanks an area code, number or extension that starts with the
// character code 0. Sets 6 to 4 read in record order and keep SYSID and SEQ. Sets 3 to 1 have no
// SEQ: they read backwards in the order of their key K_EEM (owner, default flag, type) and number
// each owner's records 1, 2, 3 ... in that order (PhoneCounters), so the owner's default phone of
// the alphabetically last type comes first; sets 2 and 1 also number the SYSIDs 1, 2, 3 ... across
// the file in the same order. The records that K_EEM leaves out (owner, default flag and type all
// zero or blank) follow in record order, numbered on, and their number is logged. The result line
// always counts.
//
// Contact log: SYSIDs numbered 1, 2, 3 ... in record order (set 6's own are dropped), the old
// memo into MEMO, ACT_TYPE "A" for sets 3 to 1; the result line has its empty form.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBepmSet6;
extern const Conversion ConvertPBepmSet5;
extern const Conversion ConvertPBepmSet4;
extern const Conversion ConvertPBepmSet3;
extern const Conversion ConvertPBepmSet2;
extern const Conversion ConvertPBepmSet1;

extern const Conversion ConvertPBemiSet6;
extern const Conversion ConvertPBemiSet5;
extern const Conversion ConvertPBemiSet4;
extern const Conversion ConvertPBemiSet3;
extern const Conversion ConvertPBemiSet2;
extern const Conversion ConvertPBemiSet1;

}  // namespace conv

// The receiver payment schedules: the expected payments `KEdnx` from old sets 5 to 1 and the
// activated receivers `KEdni` from old sets 4 to 1, every field by name unless said otherwise.
//
// - The payer: every set below the newest first looks up the `KEdnr` record of code "DISH" and
//   keeps it in L:DNR_SYSID and L:DNR_CODE (0 and blank when there is none); records of sets 3 to
//   1, which do not name their payer, take it.
// - `KEdnx`: the original values (ORIG_) are the old promotion, amount and dates; the transaction
//   link stays empty; sets 4 to 1 get the group code "0" and the customer's code from the names
//   master `PBecm` (blank when the customer or the names master cannot be found: a names master
//   that does not open is reported and the conversion goes on). Set 5 writes the empty form of the
//   result line, sets 4 to 1 the count always.
// - Set 1 of both tables takes the second and third serial numbers through the stock item `PBisl`
//   and its serial-number record `PBism`; a failed look-up is reported and the record converted
//   without them. `KEdnx` set 1 also finds its `KEdni` record (same payer, serial and promotion,
//   then the same account and activation date), takes the paid amount from the commission of the
//   `KEdnh` history record, the paid and cancelled flags from their dates, and the reconcile date
//   from the old account-transaction link, as the old records held it.
// TopSpeed files of sets 2 and 1 stay where they are.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertKEdnxSet5;
extern const Conversion ConvertKEdnxSet4;
extern const Conversion ConvertKEdnxSet3;
extern const Conversion ConvertKEdnxSet2;
extern const Conversion ConvertKEdnxSet1;

extern const Conversion ConvertKEdniSet4;
extern const Conversion ConvertKEdniSet3;
extern const Conversion ConvertKEdniSet2;
extern const Conversion ConvertKEdniSet1;

}  // namespace conv

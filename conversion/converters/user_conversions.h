// The suite's own sign-on tables from their old set 1: users keep their numbers, their password
// widened and its date the day before the conversion; procedures and modules are numbered 1, 2,
// 3 ... in the order of the old file. The new files are encrypted with their owner password.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPWUserIDSet1;
extern const Conversion ConvertPWProcedSet1;
extern const Conversion ConvertPWModuleSet1;

}  // namespace conv

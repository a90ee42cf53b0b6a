// The contact entries `CMeit` from old set 1: every field by name, the new e-mail address blank.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertCMeitSet1;

}  // namespace conv

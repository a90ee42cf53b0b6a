// The checked tables whose conversions need rules only: for each its label and prefix, its current
// declaration, its old sets (set 1 first) and the conversion of each set.
#pragma once

#include <vector>

#include "conversion/conversion_plan.h"

namespace conv {

std::vector<CheckedTable> ruleConversionTables();

}  // namespace conv

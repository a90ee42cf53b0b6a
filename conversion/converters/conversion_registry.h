// The tables the conversion run checks and converts: for each of them its label and prefix, its
// current declaration, its old sets (set 1 first) and the conversion of each set that has one.
// Tables that are only checked have no conversions; `KEers` has no old set, and its place in the
// run calls the empty `ConvertKEersSet1`.
#pragma once

#include <cstdint>
#include <vector>

#include "conversion/conversion_plan.h"
#include "conversion/converters/conversion.h"

namespace conv {

std::vector<CheckedTable> checkedTables();

// Every conversion row the checked tables name.
std::vector<const Conversion*> registeredConversions();

// Puts the checked tables and the payment re-link pass of KEoop into the run's plan.
void registerConversions();

// KEers has no old set: its converter does nothing and answers 0.
std::uint8_t ConvertKEersSet1();

}  // namespace conv

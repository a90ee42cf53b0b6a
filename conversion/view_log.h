// `ViewLog`: the log of the current conversion run (ConversionLogName) in the modal window "View
// Log", one row per line; "Cl&ose" closes it and ViewLog returns.
#pragma once

namespace conv {

void ViewLog();

}  // namespace conv

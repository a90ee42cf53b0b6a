// `ViewLog`: the log of the current conversion run (ConversionLogName) in the modal window "View
// Log", one row per line; "Cl&ose" closes it and ViewLog returns. The focus starts in the list,
// on its first line; Home and Ctrl+Home go to the first line, End and Ctrl+End to the last,
// PgUp and PgDn a page up and down.
#pragma once

namespace conv {

void ViewLog();

}  // namespace conv

// The Central upgrade of a conversion run: Central brought from the data version the data
// version check found to the program's, 25 ("10.2.8915").
//
// ConvertCentral runs, in ascending order, every step UpgradeCentralToV<n> whose condition holds
// for the old data version. A step rewrites each record it upgrades through that record's newer
// layout (conversion/central_table.h): GET by number, into the layout, the step's changes, back,
// PUT. Only what a step places is changed; every other byte stays as read. Record 30 is stamped
// with the new version only after the last step succeeded, then the log reads "Converted Central
// from data version ... to v10.2.8915 (25).". Data already at 25 is left untouched.
//
// A failed open, GET or PUT is reported through ReportFileError ("Unable to load Central 3
// (error:35).", "Unable to save Central 30 (error:5).") and ends the run through StopConversion,
// whose flag is the answer; record 30 then keeps the old version, so a later run repeats the
// steps that did not complete. The writes are committed together, once the stamp is written
// (the writes before a failure when a step fails); a kill before then leaves Central as it was.
#pragma once

#include <cstdint>

namespace conv::central {

std::uint8_t ConvertCentral();

}  // namespace conv::central

// `AvailableFields`, the window "Available Fields": the sections of one report source type with
// their fields below them, as a tree built once as it opens (sections without fields are left
// out). A double-click on a field shows its name (its first 30 characters) under the list; on a
// section it blanks that text. Escape does not close it. Runs on a thread of its own.
//
// `AvailRFTSysID` names the source type: the program's one value, set by the window that starts
// the list (0 until one does). A source type that cannot be read gives the message "Getting RFT"
// and an empty list.
#pragma once

#include <cstdint>

inline std::int32_t AvailRFTSysID = 0;

void AvailableFields();

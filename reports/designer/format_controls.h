// The controls of a report format as a whole.
#pragma once

#include <cstdint>

// Deletes every KErcf record of format `report` (this thread's KErcf, open). The scan stops at
// the first read that fails.
void DeleteFormatControls(std::int32_t report);

// The report format form (UpdateRDF) for the request in GlobalRequest; a completed delete also
// deletes the format's controls, so that a later format given the same Sys ID starts empty.
void UpdateRDFWithControls();

// A report format together with its controls.
#pragma once

#include <cstdint>

// The delete writer of the report format form: the format in the thread's RDF buffer, found
// again by its position, and every KErcf record of it, deleted in one commit over KErdf and KErcf
// (KErdf open on this thread; KErcf is opened for the call). A stop or a failure anywhere leaves the format with all
// its controls, so that no control outlives its format and none is inherited by a later format given the same Sys ID.
// Answers as shell::DeleteRecord: 0 deleted; 1 not (warning 34 when the transaction cannot begin, 17 naming "KErdf" for
// any other failure).
std::int32_t DeleteRecordRDFWithControls();

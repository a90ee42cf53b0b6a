// The clone of one report control, as the control browses offer it: after the user confirmed, the
// highlighted control is read again by its record (the one the browse stands on) and added as a
// new control numbered after the highest one (1 in an empty table), in the same report, under the
// same parent and with the same sequence; a top-level control's copy is its own parent. Its
// children are not copied.
//
// Nothing is added when the control could not be read again (gone, also when another control took
// its Sys ID since; on an empty list the browse stands on no control): the retrieval warning is
// shown and the browse goes on.
// A failed add is reported, not retried.
#pragma once

// Clones the control in this thread's KErcf buffer (KErcf open).
void CloneControl();

// `UpdateRCF_Dispatch`: the insert, change and delete of the control browses, with no window of
// its own. It takes the request from GlobalRequest and the control from the thread's KErcf
// buffer and hands them on: a change to the form of the control's level ("B", "BC", "BCG", "L",
// "X", "I", "G", "O", "C", and "F" to the constant or the variable field form by its field type;
// any other level, after the message "Unknown RCF:Level", to the all-fields form `UpdateRCF`), a
// delete to `UpdateRCF`, an insert to `UpdateRCF` once the user confirmed the "Warning" that the
// browse's own add buttons are meant for it; any other request is refused ("invalid
// LocalRequest=" and its number). GlobalResponse answers the form's response, or 2. KErcf is
// opened for the call when no window of the thread has it open.
#pragma once

void UpdateRCF_Dispatch();

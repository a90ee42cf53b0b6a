// `UpdateRFL`: the general form of one field, "Update RFL". The field's file type and section are
// chosen by name; a new field is primed from the last field added in the process (its picture,
// allowed use, alignment and offset, and the next field number) and takes the file type and
// section current in the thread's KErft and KErfs buffers. Completing the form sets `RFT:SysID`
// of the thread's KErft buffer to the field's file type, which the lists limited to a file type
// follow; the buffers otherwise hold after the call what they held before.
#pragma once

void UpdateRFL();

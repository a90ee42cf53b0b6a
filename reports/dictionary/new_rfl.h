// `NewRFL`: the fields of the section in the thread's KErfs buffer, "Browse Records", in sequence
// order, maintained through `RFLfe`. The file type is the section's, taken when the window opens;
// the list follows `RFS:SysID`.
#pragma once

void NewRFL();

// `UpdateRDF`: the form of one report format, "Update the KERDF File": its source file type
// chosen by name, code, name, type, default font, page size, margins, orientation and dates.
// Called on the caller's thread with a request in GlobalRequest (1 insert: a new format starts
// as a "Form" in "Portrait"; 2 change; 3 delete, confirmed first, which deletes the format's
// controls with it in one commit (format_controls.h); 6 view); the caller's KErft buffer holds
// after the call what it held before.
#pragma once

void UpdateRDF();

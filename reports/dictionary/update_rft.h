// `UpdateRFT`: the form of one report file type, "Update the KErft File": its number, name and
// type, with two child lists of the type's fields (through `UpdateRFL`) and report formats
// (through `UpdateRDF`), and "Button 10" for the type's sections (`NewRFS`). The type being
// edited stays in the thread's KErft buffer, and the table on its record, across every window
// the form calls, so that OK writes it and Cancel removes only a new type of its own.
#pragma once

void UpdateRFT();

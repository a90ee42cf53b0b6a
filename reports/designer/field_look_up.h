// The field look-up of the variable field form: the report dictionary's select list of the
// fields of one file type (`BrowseRFL:K_RFT`), which lists the fields of the file type in the
// thread's KErft buffer and leaves the chosen one in the KErfl buffer. The dictionary's windows
// sit above the designer, so the program names the list once, before any form runs.
#pragma once

namespace designer {

void setFieldLookUp(void (*lookUp)());
// Runs the list named; with none named, warning 6 names "BrowseRFL:K_RFT" and the answer is 2.
void runFieldLookUp();

}  // namespace designer

// `SelectCompany`, the window "Select Company" of the ledger tools: the company list `Location` a
// page at a time in code order, with a step locator (a typed letter moves to the next code that
// begins with it), a thumb that shows only the ends, and an empty right-click menu.
//
// "C&ontinue" (or a double click on a row) reads the highlighted company again and makes its data
// folder LOC:PATH the current directory; it refuses, with a note, a blank code ("You must select a
// company."), a company no longer in the list ("Sorry, that company does not exist.") and a folder
// that is missing ("Sorry, that company has a bad path."), and the current directory then stays.
// "E&xit" gives up. GlobalResponse is 1 when a company was chosen, else 2; either way the Location
// buffer holds the highlighted company. The list is opened by KLGFN:LOC:FileName, named afresh
// from the settings, never created.
#pragma once

namespace ledger {

void SelectCompany();

}  // namespace ledger

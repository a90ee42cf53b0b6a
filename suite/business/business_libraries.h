// The initialisers and shutdowns of the nine outside libraries the order interface library
// starts, in the order it starts them: CORVEL, MINTA, MINTAUTIL, PRAVIS, TENLOR, WEXBRA, CAMBRIL,
// ORSTEN, FELDAMO. Each receives the host's managers exactly as given (null included).
//
// Each library notes its calls in the process's library journal, so that the order can be seen.
#pragma once

#include <string>
#include <vector>

#include "suite/business/library_managers.h"

namespace business {

void initAll(ErrorClass* errors, INIClass* ini);
void killAll();

// "CORVEL:INIT", "CORVEL:KILL" ... in the order they ran, with "(null)" after an initialiser
// that got no managers.
std::vector<std::string> libraryJournal();

}  // namespace business

// The name of the company list `Location` the ledger tools open: KLGFN:LOC:FileName, the working
// directory KEL:WorkingDir (a "\" added when it lacks one) and the company list file of the
// database kind ("LOCATION.BTV", "LOCATION.TPS", "LocationSQL.TPS").
#pragma once

#include <string>

namespace ledger {

// Sets KLGFN:LOC:FileName from the settings and answers it.
std::string nameLocationFile();

}  // namespace ledger

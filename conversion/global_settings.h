// The converter's switches in "PomerixGlobal.INI" of the working directory KEL:WorkingDir (a "\"
// put between directory and name when it lacks one).
#pragma once

#include <string>

namespace conv {

std::string pomerixGlobalIni();

// The diagnostics messages: KEL:Diagnostics is 1, or key KEL:Diagnostics of section "SETUP" of
// that file reads 1.
bool diagnosticsOn();

}  // namespace conv

// The names of the signed-on operating-system user and of the computer, as the suite's programs
// show and record them.
#pragma once

#include <string>

std::string KLGETWINUSERNAME();
std::string KLGETWINCOMPUTERNAME();

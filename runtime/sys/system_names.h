#pragma once
// The names of the user and the computer, as the operating system gives them.

#include <string>

namespace rt {

// The login name of the user the program runs as; empty when the system knows none.
std::string userName();

// The computer's host name, without a domain part; empty when the system gives none.
std::string computerName();

}  // namespace rt

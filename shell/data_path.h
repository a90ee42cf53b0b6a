// The run-time's data path: the folder where a table named without a folder is found, which is the
// process's current directory.
#pragma once

#include <string>

#include "runtime/sys/file_services.h"

namespace shell {

inline std::string runtimeDataPath() { return rt::currentDirectory(); }

}  // namespace shell

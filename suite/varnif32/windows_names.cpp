/*
 * Both functions ask the runtime on every call and keep nothing.
 */
#include "suite/varnif32/windows_names.h"

#include "runtime/sys/system_names.h"

std::string KLGETWINUSERNAME() { return rt::userName(); }

std::string KLGETWINCOMPUTERNAME() { return rt::computerName(); }

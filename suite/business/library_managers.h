// The managers a host hands to the libraries' initialisers: opaque to the libraries of this
// system, which keep their own error reporting (the API log) and their own INI access; a null
// manager is passed on as null.
#pragma once

struct ErrorClass;
struct INIClass;

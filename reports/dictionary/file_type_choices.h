// The "File Types" drop-down box of the dictionary's forms: every report file type by name, read
// through a table and record of its own (opened through the guarded open), so that the thread's
// KErft buffer, the record its table stands on and the watch on it stay as the window that called
// the form left them.
#pragma once

#include <cstdint>
#include <string>

#include "shell/templates/name_choices.h"

namespace dictionary {

// Fills `choices` in name order; `text` takes the name of file type `wanted` when it is blank.
// False after a read error (the form then closes).
bool fillFileTypes(shell::NameChoices& choices, std::int32_t wanted, std::string& text);

}  // namespace dictionary

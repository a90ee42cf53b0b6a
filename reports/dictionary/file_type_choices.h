// The "File Types" drop-down box of the dictionary's forms: every report file type by name,
// read through the thread's KErft buffer, which keeps what it held (and the record the table
// stands on) for the window that called the form.
#pragma once

#include <cstdint>
#include <string>

#include "shell/templates/name_choices.h"

namespace dictionary {

// Fills `choices` in name order; `text` takes the name of file type `wanted` when it is blank.
// False after a read error (the form then closes).
bool fillFileTypes(shell::NameChoices& choices, std::int32_t wanted, std::string& text);

}  // namespace dictionary

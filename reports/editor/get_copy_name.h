// `GetCopyName`, "Name for new report to COPY to": asks for the code (two characters) and name of
// a copy of a report of source type `fileType`. Each is refused while a report of that source type
// already has it (the key ignores case). `code` and `name` come in holding the source report's and,
// after OK, hold the new ones (the code blank-padded). Answers 1 after OK, 0 after Cancel or when
// the check cannot read KErdf (which it says).
#pragma once

#include <cstdint>

#include "runtime/base/fixed_string.h"

namespace editor {

std::int32_t GetCopyName(std::int32_t fileType, rt::String<5>& code, rt::String<60>& name);

}  // namespace editor

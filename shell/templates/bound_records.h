// The records of a window's tables bound by their prefixes, so that its expressions and filters
// name their fields ("RFS:RFT_SysID"), in the caller's scope of bound names.
#pragma once

#include <span>

#include "runtime/data/table.h"

namespace shell {

void bindRecords(std::span<rt::Table* const> tables);

}  // namespace shell

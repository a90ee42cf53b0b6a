// Numbering of new report headers and controls: the highest SysID of the table plus one, with no
// counter record. Callers run inside their transaction and number again only when the add fails
// because another station took the number (error 40).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/data/errors.h"
#include "runtime/data/table.h"

namespace editor {

// The highest SysID in `primary` (0 for an empty table), read into the table's buffer, whose
// SysID field is `sysId`; nullopt when the read fails otherwise (the error state then tells why).
template <class Field>
std::optional<std::int32_t> highestSysId(rt::Table& table, const rt::KeyDecl& primary, const Field& sysId) {
  table.set(primary);
  table.previous();
  if (rt::errorCode() == rt::errRecordNotAvailable) return 0;
  if (rt::errorCode() != 0) return std::nullopt;
  return static_cast<std::int32_t>(sysId);
}

// The error state as the editor's messages end: "<code> - <text>".
std::string errorDetail();

}  // namespace editor

/*
 * Reads the unique key backwards from its end, so the first record met holds the highest number; a
 * table without records gives 1.
 */
#include "shell/record_numbering.h"

#include "runtime/data/errors.h"
#include "runtime/data/field_ref.h"

namespace shell {

std::optional<std::int32_t> nextSysId(rt::Table& table, const rt::KeyDecl& primary) {
  table.set(primary);
  table.previous();
  int error = rt::errorCode();
  if (error == rt::errRecordNotAvailable) return 1;
  if (error != 0) return std::nullopt;
  const rt::FieldInfo& id = *table.decl().layout->find(primary.components);
  return static_cast<std::int32_t>(rt::FieldRef(id, table.record()).get().asNumber().toLong() + 1);
}

}  // namespace shell

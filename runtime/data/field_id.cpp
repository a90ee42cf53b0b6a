#include "runtime/data/field_id.h"

#include <stdexcept>

namespace rt {
namespace {

// The field (not a group) of `table`'s buffer at `where`, or null when it lies elsewhere. An
// array's first element stands for the array read at element 0.
const FieldInfo* fieldAt(const Table& table, VariableRef where) {
  const std::byte* record = table.record();
  const Layout& layout = *table.decl().layout;
  if (where.at < record || where.at + where.size > record + layout.size) return nullptr;
  auto offset = static_cast<std::uint32_t>(where.at - record);
  for (const FieldInfo& field : layout.fields) {
    if (field.isGroup() || field.offset != offset) continue;
    if (field.bytes() == where.size || field.size == where.size) return &field;
  }
  return nullptr;
}

}  // namespace

std::string FieldId::name() const { return std::string(table_->decl().prefix) + ":" + std::string(info_->name); }

bool FieldId::isText() const { return rt::isText(info_->kind); }

FieldId fieldOf(std::span<Table* const> tables, VariableRef where) {
  for (Table* table : tables) {
    if (const FieldInfo* field = fieldAt(*table, where)) return {*table, *field};
  }
  throw std::logic_error("a field named in a window lies in none of its tables");
}

}  // namespace rt

// A field of a table, named through the table's typed record.
//
// Window descriptions say `RFL.RFT_SysID`; what they keep is where that field lies
// (runtime/base/variable_ref.h). fieldOf() finds the field of a table's record buffer that lies
// there, so that templates read and write it in the buffer and name it as expressions do
// ("RFL:RFT_SysID"). A field that lies in none of the given tables' buffers is a programming error
// (logic_error), found as the window is opened.
#pragma once

#include <span>
#include <string>

#include "runtime/base/value.h"
#include "runtime/base/variable_ref.h"
#include "runtime/data/field_ref.h"
#include "runtime/data/table.h"

namespace rt {

class FieldId {
 public:
  FieldId(Table& table, const FieldInfo& info) : table_(&table), info_(&info) {}

  Table& table() const { return *table_; }
  const FieldInfo& info() const { return *info_; }
  // The field's name with its table's prefix: "RFL:RFT_SysID".
  std::string name() const;
  bool isText() const;
  // The field in the table's record buffer.
  Value get() const { return ref().get(); }
  void set(const Value& value) const { ref().set(value); }

  friend bool operator==(const FieldId& a, const FieldId& b) { return a.info_ == b.info_ && a.table_ == b.table_; }

 private:
  FieldRef ref() const { return FieldRef(*info_, table_->record()); }

  Table* table_;
  const FieldInfo* info_;
};

// The field of the first of `tables` whose record buffer holds `where`.
FieldId fieldOf(std::span<Table* const> tables, VariableRef where);

}  // namespace rt

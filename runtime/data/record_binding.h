// A table's record bound for expressions: "RFT:SysID" names the field SysID of the record.
//
// RecordBinding is the BoundGroup of runtime/base's bindings for one record buffer: it answers
// to the record's prefix and a field name, in any letter case. bindingOf() binds one field by
// itself (the run-time's BindV of a record field).
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/base/bound_value.h"
#include "runtime/data/field_ref.h"

namespace rt {

class FieldBinding final : public BoundValue {
 public:
  FieldBinding(const FieldInfo& field, std::byte* record) : ref_(field, record) {}
  Value get() const override { return ref_.get(); }
  void set(const Value& value) override { ref_.set(value); }

 private:
  FieldRef ref_;
};

class RecordBinding final : public BoundGroup {
 public:
  RecordBinding(std::string_view prefix, const Layout& layout, std::byte* record)
      : prefix_(prefix), layout_(layout), record_(record) {}
  template <class Record>
  RecordBinding(std::string_view prefix, Record& record)
      : RecordBinding(prefix, Record::layout(), reinterpret_cast<std::byte*>(&record)) {}

  BoundValue* field(std::string_view name) override;

 private:
  std::string prefix_;
  const Layout& layout_;
  std::byte* record_;
  std::map<const FieldInfo*, std::unique_ptr<FieldBinding>> made_;
};

// A record field bound by itself, named through the typed record: `entry(...).use(RFT.SysID)`
// binds this way. It converts as an assignment to the field does (field_ref.h).
template <class T>
requires(!ValueVariable<T>) && requires { FieldTraits<T>::kind; }
std::shared_ptr<BoundValue> bindingOf(T& field) {
  static constexpr FieldInfo info = fieldInfo<T>("", "", 0);
  return std::make_shared<FieldBinding>(info, reinterpret_cast<std::byte*>(&field));
}

}  // namespace rt

// What a bound name stands for: something whose value expressions can read and set.
//
// Variables of the run-time's types bind through VariableBinding; other owners (table record
// fields, queue fields) implement BoundValue or BoundGroup themselves, so bindings need not know
// them.
#pragma once

#include <string_view>

#include "runtime/base/value.h"

namespace rt {

class BoundValue {
 public:
  virtual ~BoundValue() = default;
  virtual Value get() const = 0;
  // Stores the value converted to the bound thing's type, as an assignment does.
  virtual void set(const Value& value) = 0;
};

// A record group bound as a whole: its fields answer to their own names ("RFT:SysID").
class BoundGroup {
 public:
  virtual ~BoundGroup() = default;
  // The field called `name` (any case), or null when the group has no such field.
  virtual BoundValue* field(std::string_view name) = 0;
};

// A variable of an integer type, REAL, Decimal, a fixed string or std::string, by reference.
template <ValueVariable T>
class VariableBinding final : public BoundValue {
 public:
  explicit VariableBinding(T& variable) : variable_(variable) {}

  Value get() const override { return value_of(variable_); }
  void set(const Value& value) override { assign_value(variable_, value); }

 private:
  T& variable_;
};

}  // namespace rt

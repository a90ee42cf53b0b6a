// What a bound name stands for: something whose value expressions can read and set.
//
// Variables of the run-time's types bind through VariableBinding; other owners (table record
// fields, queue fields) implement BoundValue or BoundGroup themselves, so bindings need not know
// them.
#pragma once

#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>

#include "runtime/base/value.h"
#include "runtime/base/variable_ref.h"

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

  Value get() const override { return valueOf(variable_); }
  void set(const Value& value) override { assignValue(variable_, value); }

 private:
  T& variable_;
};

// The binding a control's `use(variable)` makes of a variable of the run-time's plain types.
// Record field types provide an overload of their own (runtime/data/record_binding.h), found
// through their namespace.
template <ValueVariable T>
std::shared_ptr<BoundValue> bindingOf(T& variable) {
  return std::make_shared<VariableBinding<T>>(variable);
}

// A variable named in a description: where it lies, and its binding.
struct BoundVariable {
  BoundVariable() = default;
  template <class T>
  requires(!std::same_as<std::remove_cv_t<T>, BoundVariable>)
      BoundVariable(T& variable)  // NOLINT(google-explicit-constructor): `.parent = RFT.SysID`
      : where(VariableRef(variable)), value(bindingOf(variable)) {}

  VariableRef where;
  std::shared_ptr<BoundValue> value;
};

}  // namespace rt

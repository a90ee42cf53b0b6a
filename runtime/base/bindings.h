// Names bound for expressions, in scopes that procedures push and pop.
//
// A name ("RFS:RFT_SysID", "BRW1::Sort1:Reset:RFT:SysID") is found without regard to case,
// innermost scope first; within a scope a name bound by itself comes before the fields of the
// groups bound there, and a later binding of a name replaces an earlier one. Popping a scope
// forgets everything bound in it. Each thread has its own bindings (Bindings::current()).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/base/bound_value.h"

namespace rt {

class Bindings {
 public:
  Bindings();

  // This thread's bindings.
  static Bindings& current();

  void pushScope();
  // Forgets the innermost scope; the outermost scope is never popped.
  void popScope();
  std::size_t depth() const { return scopes_.size(); }

  void bind(std::string_view name, std::shared_ptr<BoundValue> value);
  template <ValueVariable T>
  void bind(std::string_view name, T& variable) {
    bind(name, std::make_shared<VariableBinding<T>>(variable));
  }
  void bindGroup(std::shared_ptr<BoundGroup> group);

  // The value bound under `name`, or null.
  BoundValue* find(std::string_view name) const;

 private:
  struct Scope {
    std::unordered_map<std::string, std::shared_ptr<BoundValue>> names;  // keys in capitals
    std::vector<std::shared_ptr<BoundGroup>> groups;
  };
  std::vector<Scope> scopes_;
};

// Pushes a scope for its lifetime.
class BindScope {
 public:
  explicit BindScope(Bindings& bindings = Bindings::current()) : bindings_(bindings) { bindings_.pushScope(); }
  ~BindScope() { bindings_.popScope(); }
  BindScope(const BindScope&) = delete;
  BindScope& operator=(const BindScope&) = delete;

 private:
  Bindings& bindings_;
};

}  // namespace rt

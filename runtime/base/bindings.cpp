/*
 * Keeps each thread's bindings as a stack of scopes whose last element is the innermost: binding
 * writes to the back, and lookup walks from the back to the front.
 */
#include "runtime/base/bindings.h"

#include "runtime/base/text.h"

namespace rt {

// Starts with one scope, which `popScope` keeps, so `scopes_.back()` is valid at every bind.
Bindings::Bindings() : scopes_(1) {}

Bindings& Bindings::current() {
  thread_local Bindings bindings;
  return bindings;
}

void Bindings::pushScope() { scopes_.emplace_back(); }

void Bindings::popScope() {
  if (scopes_.size() > 1) scopes_.pop_back();
}

void Bindings::bind(std::string_view name, std::shared_ptr<BoundValue> value) {
  scopes_.back().names[upper(name)] = std::move(value);
}

void Bindings::bindGroup(std::shared_ptr<BoundGroup> group) { scopes_.back().groups.push_back(std::move(group)); }

BoundValue* Bindings::find(std::string_view name) const {
  std::string key = upper(name);
  for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
    if (auto it = scope->names.find(key); it != scope->names.end()) return it->second.get();
    // Newest group first, so a later group hides a same-named field of an earlier one.
    for (auto group = scope->groups.rbegin(); group != scope->groups.rend(); ++group) {
      if (BoundValue* field = (*group)->field(name)) return field;
    }
  }
  return nullptr;
}

}  // namespace rt

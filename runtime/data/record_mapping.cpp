#include "runtime/data/record_mapping.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "runtime/base/decimal.h"
#include "runtime/data/field_ref.h"

namespace rt {

namespace {

using FieldPairs = std::vector<std::pair<const FieldInfo*, const FieldInfo*>>;

// The fields of `to` with their namesakes in `from`, worked out once per pair of layouts.
const FieldPairs& sameNamedFields(const Layout& from, const Layout& to) {
  thread_local std::map<std::pair<const Layout*, const Layout*>, FieldPairs> known;
  auto [entry, added] = known.try_emplace({&from, &to});
  if (added) {
    for (const FieldInfo& target : to.fields) {
      if (const FieldInfo* old = from.find(target.name)) entry->second.emplace_back(old, &target);
    }
  }
  return entry->second;
}

}  // namespace

void mapRecord(const Layout& fromLayout, const std::byte* from, const Layout& toLayout, std::byte* to) {
  mapRecord(fromLayout, from, {}, {}, toLayout, to);
}

void mapRecord(const Layout& fromLayout, const std::byte* from, std::string_view memoName, std::string_view memo,
               const Layout& toLayout, std::byte* to) {
  toLayout.clear(to);
  auto* source = const_cast<std::byte*>(from);  // read only: FieldRef serves both sides
  for (const auto& [old, target] : sameNamedFields(fromLayout, toLayout)) {
    std::uint32_t count = std::min(target->count, old->count);
    for (std::uint32_t i = 0; i < count; ++i) {
      try {
        FieldRef(*target, to, i).assign(FieldRef(*old, source, i));
      } catch (const DecimalError&) {
        // The value does not fit; the field keeps its cleared value.
      }
    }
  }
  if (memoName.empty()) return;
  if (const FieldInfo* target = toLayout.find(memoName)) {
    FieldRef(*target, to).set(Value::text(memo));
  }
}

}  // namespace rt

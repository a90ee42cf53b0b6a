#include "runtime/data/record_mapping.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/decimal.h"
#include "runtime/data/field_ref.h"

namespace rt {

namespace {

using FieldPairs = std::vector<std::pair<const FieldInfo*, const FieldInfo*>>;

// The fields of a new layout with their namesakes in an old one, and the new field a memo of the
// old one goes into, worked out once per pair of layouts (and memo name) rather than per record.
struct Mapping {
  FieldPairs sameNamed;
  std::string memoName;
  const FieldInfo* memoTarget = nullptr;
};

const Mapping& mappingOf(const Layout& from, const Layout& to, std::string_view memoName) {
  thread_local std::map<std::pair<const Layout*, const Layout*>, Mapping> known;
  auto [entry, added] = known.try_emplace({&from, &to});
  Mapping& mapping = entry->second;
  if (added) {
    for (const FieldInfo& target : to.fields) {
      if (const FieldInfo* old = from.find(target.name)) mapping.sameNamed.emplace_back(old, &target);
    }
  }
  if (added || mapping.memoName != memoName) {
    mapping.memoName = memoName;
    mapping.memoTarget = memoName.empty() ? nullptr : to.find(memoName);
  }
  return mapping;
}

}  // namespace

void mapRecord(const Layout& fromLayout, const std::byte* from, const Layout& toLayout, std::byte* to) {
  mapRecord(fromLayout, from, {}, {}, toLayout, to);
}

void mapRecord(const Layout& fromLayout, const std::byte* from, std::string_view memoName, std::string_view memo,
               const Layout& toLayout, std::byte* to) {
  toLayout.clear(to);
  const Mapping& mapping = mappingOf(fromLayout, toLayout, memoName);
  auto* source = const_cast<std::byte*>(from);  // read only: FieldRef serves both sides
  for (const auto& [old, target] : mapping.sameNamed) {
    std::uint32_t count = std::min(target->count, old->count);
    for (std::uint32_t i = 0; i < count; ++i) {
      try {
        FieldRef(*target, to, i).assign(FieldRef(*old, source, i));
      } catch (const DecimalError&) {
        // The value does not fit; the field keeps its cleared value.
      }
    }
  }
  if (mapping.memoTarget != nullptr) FieldRef(*mapping.memoTarget, to).set(Value::text(memo));
}

}  // namespace rt

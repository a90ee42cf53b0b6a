#include "conversion/converters/stored_copy.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/data/field_types.h"
#include "runtime/data/layout.h"
#include "runtime/sys/text_case.h"

namespace conv {
namespace {

using Sources = std::vector<int>;

// The schema's columns by the offset of the field element each holds.
std::map<std::uint32_t, int> columnsByOffset(const rt::Schema& schema) {
  std::map<std::uint32_t, int> columns;
  for (std::size_t c = 0; c < schema.columns().size(); ++c)
    columns.emplace(schema.columns()[c].offset, static_cast<int>(c));
  return columns;
}

bool holdsDigits(rt::FieldKind kind) { return kind == rt::FieldKind::Decimal || kind == rt::FieldKind::PDecimal; }

// The values an integer kind holds; nothing for the other kinds.
std::optional<std::pair<std::int64_t, std::int64_t>> integerRange(rt::FieldKind kind) {
  switch (kind) {
    case rt::FieldKind::Byte: return std::pair<std::int64_t, std::int64_t>{0, 0xFF};
    case rt::FieldKind::Short: return std::pair<std::int64_t, std::int64_t>{-0x8000, 0x7FFF};
    case rt::FieldKind::UShort: return std::pair<std::int64_t, std::int64_t>{0, 0xFFFF};
    case rt::FieldKind::Long: return std::pair<std::int64_t, std::int64_t>{-0x80000000LL, 0x7FFFFFFF};
    case rt::FieldKind::ULong: return std::pair<std::int64_t, std::int64_t>{0, 0xFFFFFFFFLL};
    default: return std::nullopt;
  }
}

// Whether every value of integer kind `from` is one of integer kind `to`.
bool widensInteger(rt::FieldKind to, rt::FieldKind from) {
  auto wide = integerRange(to);
  auto narrow = integerRange(from);
  return wide && narrow && wide->first <= narrow->first && narrow->second <= wide->second;
}

// Whether an element of `to` stores an element of `from`'s value unchanged once assigned.
bool keepsValue(const rt::FieldInfo& to, const rt::FieldInfo& from) {
  if (to.isGroup() || from.isGroup()) return false;
  if (to.kind != from.kind) return widensInteger(to.kind, from.kind);
  if (to.places != from.places) return false;
  if (rt::isText(to.kind)) return to.size >= from.size;
  if (holdsDigits(to.kind)) return to.digits >= from.digits;
  return to.size == from.size;
}

// The fields inside a GROUP, which follow it in its layout.
std::vector<const rt::FieldInfo*> fieldsOf(const rt::Layout& layout, const rt::FieldInfo& group) {
  std::vector<const rt::FieldInfo*> inside;
  for (const rt::FieldInfo& field : layout.fields) {
    if (&field != &group && field.offset >= group.offset && field.offset < group.offset + group.bytes())
      inside.push_back(&field);
  }
  return inside;
}

// Whether two GROUPs hold the same fields at the same places, so that copying one's bytes into the
// other and then each field into its namesake gives each field its namesake's value.
bool sameGroup(const rt::Layout& toLayout, const rt::FieldInfo& to, const rt::Layout& fromLayout,
               const rt::FieldInfo& from) {
  if (to.bytes() != from.bytes()) return false;
  std::vector<const rt::FieldInfo*> toFields = fieldsOf(toLayout, to);
  std::vector<const rt::FieldInfo*> fromFields = fieldsOf(fromLayout, from);
  if (toFields.size() != fromFields.size()) return false;
  for (std::size_t i = 0; i < toFields.size(); ++i) {
    const rt::FieldInfo& a = *toFields[i];
    const rt::FieldInfo& b = *fromFields[i];
    if (!rt::equalsIgnoreCase(a.name, b.name) || a.kind != b.kind || a.size != b.size || a.count != b.count ||
        a.places != b.places || a.digits != b.digits || a.offset - to.offset != b.offset - from.offset)
      return false;
  }
  return true;
}

class CopyPlan {
 public:
  CopyPlan(const Conversion& row, const rt::Schema& old, const rt::Schema& current)
      : row_(row), oldColumns_(columnsByOffset(old)), newColumns_(columnsByOffset(current)) {
    copy_.sources.assign(current.columns().size(), rt::Table::RecordCopy::fromImage);
    copy_.image.resize(row.to->layout->size);
    row.to->layout->clear(copy_.image.data());
  }

  std::optional<rt::Table::RecordCopy> make() && {
    if (row_.each != nullptr || row_.backwardsBy != nullptr) return std::nullopt;
    if (!mapSameNamed() || !mapMemo()) return std::nullopt;
    for (const Rule& rule : row_.rules) {
      if (!follow(rule)) return std::nullopt;
    }
    return std::move(copy_);
  }

 private:
  // The mapping rule: each field of the current layout takes its namesake's value.
  bool mapSameNamed() {
    const rt::Layout& from = *row_.from->layout;
    const rt::Layout& to = *row_.to->layout;
    for (const rt::FieldInfo& target : to.fields) {
      const rt::FieldInfo* old = from.find(target.name);
      if (old == nullptr) continue;
      if (target.isGroup() || old->isGroup()) {
        // Its fields, named alike, take their own values next.
        if (target.isGroup() && old->isGroup() && sameGroup(to, target, from, *old)) continue;
        return false;
      }
      if (!keepsValue(target, *old)) return false;
      for (std::uint32_t i = 0; i < std::min(target.count, old->count); ++i)
        take(target.offset + i * target.size, old->offset + i * old->size);
    }
    return true;
  }

  // The old set's memo goes into the current layout's field of its name.
  bool mapMemo() {
    const rt::TableDecl& from = *row_.from;
    if (from.memoSize == 0) return true;
    const rt::FieldInfo* target = row_.to->layout->find(from.memo);
    if (target == nullptr) return true;
    if (!rt::isText(target->kind) || target->count != 1) return false;
    copy_.sources[static_cast<std::size_t>(newColumns_.at(target->offset))] = rt::Table::RecordCopy::fromMemo;
    return true;
  }

  bool follow(const Rule& rule) {
    const rt::FieldInfo& target = rule.field.info();
    if (target.isGroup()) return false;
    switch (rule.kind) {
      case Rule::Kind::Set:
      case Rule::Kind::Blank:
        applyRule(rule, copy_.image.data(), nullptr);
        copy_.sources[static_cast<std::size_t>(newColumns_.at(target.offset))] = rt::Table::RecordCopy::fromImage;
        return true;
      case Rule::Kind::From:
        if (!keepsValue(target, rule.old->info())) return false;
        take(target.offset, rule.old->info().offset);
        return true;
      default: return false;
    }
  }

  void take(std::uint32_t newOffset, std::uint32_t oldOffset) {
    copy_.sources[static_cast<std::size_t>(newColumns_.at(newOffset))] = oldColumns_.at(oldOffset);
  }

  const Conversion& row_;
  std::map<std::uint32_t, int> oldColumns_;
  std::map<std::uint32_t, int> newColumns_;
  rt::Table::RecordCopy copy_;
};

}  // namespace

std::optional<rt::Table::RecordCopy> storedCopy(const Conversion& row, const rt::Schema& old,
                                                const rt::Schema& current) {
  return CopyPlan(row, old, current).make();
}

}  // namespace conv

// Record layouts: the fields of a record in order, with their types, offsets and sizes.
//
// A layout is declared once, as a list macro of its fields, and RT_RECORD makes from it both the
// typed record (a struct whose members are the fields, packed without gaps) and its Layout (the
// same fields as data, for by-name access, the mapping rule and the storage schema):
//
//   #define GLACC_FIELDS(F, G, X)  F(SYSID, rt::Long)  F(ACTIVE, rt::Byte)  G(CODE, GLACC_CODE)
//                                  X(DATE, "DateOf", rt::Long)  F(AMT, rt::DecimalField<11, 2>)
//   #define GLACC_CODE(F, G, X)  F(NUM1, rt::String<4>)  F(NUM2, rt::String<4>)
//   RT_RECORD(GLaccRecord, GLACC_FIELDS)
//
// (one field a line, each line ending in a backslash, in a real declaration).
//
// F(name, type) is a field; X(name, "External", type) a field with an external column name;
// G(name, LIST) a GROUP whose fields are listed by LIST (same form, no groups inside), and
// G(name, LIST, "External") one with an external name: the group's fields are
// members of the record in their own right (`GLA.NUM1`), and the member function of the group's
// name gives its bytes as one text (`GLA.CODE() = "1234..."`, `std::string(GLA.CODE())`). The
// type comes last so that template arguments may hold commas.
//
// An old set that shares fields with the current layout shares their list macro instead of
// repeating it: `#define STT_1_FIELDS(F, G, X) STT_COMMON(F, G, X)`, and the same KeyDecl
// objects serve every layout whose keys are equal.
//
// A record is constructed cleared: numbers and decimals 0, STRING fields blank, CSTRING and
// PSTRING fields empty. `Name::layout()` (also the constant `NameLayout`) is its Layout; a
// record's sizeof is its stated size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/base/fixed_string.h"
#include "runtime/data/field_types.h"

namespace rt {

template <>
inline constexpr bool is_fixed_text<GroupRef> = true;

// One field of a layout. A GROUP is listed before its own fields, which lie inside its bytes.
struct FieldInfo {
  std::string_view name;
  std::string_view external;  // external column name, or empty
  FieldKind kind;
  std::uint32_t offset;  // bytes from the start of the record
  std::uint32_t size;    // bytes of one element (of the whole group for a GROUP)
  std::uint32_t count;   // elements: 1, or k for an array
  std::uint8_t digits;   // DECIMAL and PDECIMAL
  std::uint8_t places;

  std::uint32_t bytes() const { return size * count; }
  bool isGroup() const { return kind == FieldKind::Group; }
};

struct Layout {
  std::string_view name;
  std::uint32_t size;
  std::span<const FieldInfo> fields;

  // The field called `name` (the prefix "PRE:" and letter case do not matter), or null.
  const FieldInfo* find(std::string_view name) const;
  // Numbers 0, STRING fields blank, CSTRING and PSTRING fields empty.
  void clear(std::byte* record) const;
  // Every field at the highest value of its type, where a backward read by a key starts once the
  // leading components are set: numbers at their maximum, decimals all nines, texts as many of
  // the highest character as fit, any bytes left over 0xFF (a CSTRING keeps its terminating zero).
  void fillHighest(std::byte* record) const;
  // The storage shape of the record: kinds and sizes of its fields in order, names left out,
  // so that two layouts of the same bytes have the same signature.
  std::string signature() const;
};

// Copies text over `size` bytes, cut or padded with blanks, as a GROUP assignment does.
void assignBytes(void* bytes, std::size_t size, std::string_view text);

template <class T>
struct FieldTraits {
  static constexpr FieldKind kind = T::kind;
  static constexpr std::uint32_t count = 1;
  static constexpr std::uint8_t digits = 0;
  static constexpr std::uint8_t places = 0;
};
template <int D, int P, FieldKind K>
struct FieldTraits<PackedDecimal<D, P, K>> {
  static constexpr FieldKind kind = K;
  static constexpr std::uint32_t count = 1;
  static constexpr std::uint8_t digits = D;
  static constexpr std::uint8_t places = P;
};
template <std::size_t N>
struct FieldTraits<String<N>> : FieldTraits<Byte> {
  static constexpr FieldKind kind = FieldKind::String;
};
template <std::size_t N>
struct FieldTraits<CString<N>> : FieldTraits<Byte> {
  static constexpr FieldKind kind = FieldKind::CString;
};
template <std::size_t N>
struct FieldTraits<PString<N>> : FieldTraits<Byte> {
  static constexpr FieldKind kind = FieldKind::PString;
};
template <class T, std::size_t K>
struct FieldTraits<Array<T, K>> : FieldTraits<T> {
  static constexpr std::uint32_t count = K;
};

template <class T>
constexpr FieldInfo fieldInfo(std::string_view name, std::string_view external, std::size_t offset) {
  using Traits = FieldTraits<T>;
  return FieldInfo{name,
                   external,
                   Traits::kind,
                   static_cast<std::uint32_t>(offset),
                   static_cast<std::uint32_t>(sizeof(T) / Traits::count),
                   Traits::count,
                   Traits::digits,
                   Traits::places};
}

}  // namespace rt

// Members of the record struct.
#define RT_RECORD_MEMBER(name, ...) __VA_ARGS__ name;
#define RT_RECORD_EXTERNAL_MEMBER(name, external, ...) __VA_ARGS__ name;
#define RT_RECORD_NO_GROUP(name, list, ...)
#define RT_RECORD_SIZE(name, ...) +sizeof(__VA_ARGS__)
#define RT_RECORD_EXTERNAL_SIZE(name, external, ...) +sizeof(__VA_ARGS__)
#define RT_RECORD_NAME(name, ...) name,
#define RT_RECORD_EXTERNAL_NAME(name, external, ...) name,
#define RT_RECORD_HEAD(...) RT_RECORD_HEAD_(__VA_ARGS__)
#define RT_RECORD_HEAD_(first, ...) first
// A group's first field and its size in bytes.
#define RT_RECORD_GROUP_START(list) RT_RECORD_HEAD(list(RT_RECORD_NAME, RT_RECORD_NO_GROUP, RT_RECORD_EXTERNAL_NAME))
#define RT_RECORD_GROUP_BYTES(list) (0 list(RT_RECORD_SIZE, RT_RECORD_NO_GROUP, RT_RECORD_EXTERNAL_SIZE))

// A group's fields, then its accessor.
#define RT_RECORD_GROUP_MEMBER(name, list, ...)                                                        \
  list(RT_RECORD_MEMBER, RT_RECORD_NO_GROUP, RT_RECORD_EXTERNAL_MEMBER)::rt::GroupRef name() {         \
    return {reinterpret_cast<char*>(&RT_RECORD_GROUP_START(list)), RT_RECORD_GROUP_BYTES(list)};       \
  }                                                                                                    \
  std::string_view name() const {                                                                      \
    return {reinterpret_cast<const char*>(&RT_RECORD_GROUP_START(list)), RT_RECORD_GROUP_BYTES(list)}; \
  }

// Entries of the record's field table (inside a struct where R is the record type).
#define RT_RECORD_INFO(name, ...) ::rt::fieldInfo<__VA_ARGS__>(#name, "", offsetof(R, name)),
#define RT_RECORD_EXTERNAL_INFO(name, external, ...) ::rt::fieldInfo<__VA_ARGS__>(#name, external, offsetof(R, name)),
#define RT_RECORD_GROUP_INFO(name, list, ...)                                           \
  ::rt::FieldInfo{#name,                                                                \
                  "" __VA_ARGS__,                                                       \
                  ::rt::FieldKind::Group,                                               \
                  static_cast<std::uint32_t>(offsetof(R, RT_RECORD_GROUP_START(list))), \
                  static_cast<std::uint32_t>(RT_RECORD_GROUP_BYTES(list)),              \
                  1,                                                                    \
                  0,                                                                    \
                  0},                                                                   \
      list(RT_RECORD_INFO, RT_RECORD_NO_GROUP, RT_RECORD_EXTERNAL_INFO)

#define RT_RECORD(Name, FIELDS)                                                                                        \
  struct Name {                                                                                                        \
    FIELDS(RT_RECORD_MEMBER, RT_RECORD_GROUP_MEMBER, RT_RECORD_EXTERNAL_MEMBER)                                        \
    Name() { clear(); }                                                                                                \
    static const ::rt::Layout& layout();                                                                               \
    void clear() { layout().clear(reinterpret_cast<std::byte*>(this)); }                                               \
    void fillHighest() { layout().fillHighest(reinterpret_cast<std::byte*>(this)); }                                   \
    /* The whole record as one text, and its assignment as a GROUP's. */                                               \
    std::string_view view() const { return {reinterpret_cast<const char*>(this), sizeof(Name)}; }                      \
    void assign(std::string_view text) { ::rt::assignBytes(this, sizeof(Name), text); }                                \
  };                                                                                                                   \
  struct Name##Fields {                                                                                                \
    using R = Name;                                                                                                    \
    static constexpr ::rt::FieldInfo list[] = {FIELDS(RT_RECORD_INFO, RT_RECORD_GROUP_INFO, RT_RECORD_EXTERNAL_INFO)}; \
  };                                                                                                                   \
  inline constexpr ::rt::Layout Name##Layout{#Name, sizeof(Name), Name##Fields::list};                                 \
  inline const ::rt::Layout& Name::layout() { return Name##Layout; }

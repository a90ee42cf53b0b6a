// Table declarations: everything a table is, written once as data.
//
//   inline constexpr rt::KeyDecl RFT_K__{"RFT:K__", "SysID", rt::keyPrimary | rt::keyUnique};
//   inline constexpr rt::KeyDecl RFT_KType{"RFT:KType", "Type", rt::keyDuplicates};
//   inline constexpr rt::TableDecl KErftDecl{
//       .label = "KErft", .prefix = "RFT", .driver = rt::Driver::Btrieve,
//       .file = "KERFT.BTV", .options = "/PAGESIZE=4096", .layout = &KErftRecordLayout,
//       .keys = {&RFT_K__, &RFT_KType}};
//   static_assert(rt::valid(KErftDecl));
//
// Key components are field names of the layout without their prefix, in order, separated by
// blanks; a GROUP component stands for its fields. Every key is ascending and compares strings
// without regard to case. An optional key leaves out records whose components are all zero or
// blank. The file name is either `file` or, when `nameVariable` is set, its value at the moment
// the table is opened or created (a bound name variable such as the converters' SOURCENAME).
// Driver options ("/PAGESIZE=n", "/MEMO=SINGLE", "/ACS=UPPER.ALT") are kept as written; the
// storage needs none of them. The owner password guards the file; with encryption, the file is
// also encrypted with it (table_cipher.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/data/layout.h"

namespace rt {

// MsSql is the SQL database kind: a table of a PostgreSQL database (sql_server.h).
enum class Driver : std::uint8_t { TopSpeed, Btrieve, MsSql, Memory, Ascii };

// "TOPSPEED", "BTRIEVE", "MSSQL", "MEMORY", "ASCII".
std::string_view driverName(Driver driver);

enum KeyFlag : unsigned {
  keyDuplicates = 0,
  keyUnique = 1,
  keyPrimary = 2,
  keyOptional = 4,
};

struct KeyDecl {
  std::string_view name{};        // as the system names it: "RFT:K__"
  std::string_view components{};  // "RFT_SysID SectionName"
  unsigned flags = keyDuplicates;

  constexpr bool unique() const { return (flags & keyUnique) != 0; }
  constexpr bool primary() const { return (flags & keyPrimary) != 0; }
  constexpr bool optional() const { return (flags & keyOptional) != 0; }
};

inline constexpr std::size_t maxKeys = 32;

struct TableDecl {
  std::string_view label{};   // "KErft"
  std::string_view prefix{};  // "RFT"
  Driver driver = Driver::Btrieve;
  // The driver follows the file name: TopSpeed for a name ending in ".TPS" (any case), `driver`
  // for any other. For a table whose name variable names either kind's file (the company list).
  bool driverByName = false;
  std::string_view file{};  // "KERFT.BTV"
  std::string (*nameVariable)() = nullptr;
  std::string_view options{};
  std::string_view owner{};  // owner password, empty for none
  bool encrypted = false;
  const Layout* layout = nullptr;
  std::string_view memo{};  // an old set's memo: its name, and its length in characters
  std::uint32_t memoSize = 0;
  std::array<const KeyDecl*, maxKeys> keys{};

  // The file name the table opens now.
  std::string fileName() const { return nameVariable ? nameVariable() : std::string(file); }
  // The driver of a file of that name.
  Driver driverFor(std::string_view name) const {
    constexpr std::string_view tps = ".TPS";
    if (!driverByName || name.size() < tps.size()) return driver;
    for (std::size_t i = 0; i < tps.size(); ++i) {
      char c = name[name.size() - tps.size() + i];
      if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != tps[i]) return driver;
    }
    return Driver::TopSpeed;
  }
};

namespace declaration_detail {

constexpr char upperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upperChar(a[i]) != upperChar(b[i])) return false;
  }
  return true;
}

constexpr bool hasField(const Layout& layout, std::string_view name) {
  for (const FieldInfo& field : layout.fields) {
    if (sameName(field.name, name)) return true;
  }
  return false;
}

}  // namespace declaration_detail

// True when the declaration has a layout and every key component names a field of it; meant for
// static_assert next to each declaration.
constexpr bool valid(const TableDecl& decl) {
  if (decl.layout == nullptr) return false;
  for (const KeyDecl* key : decl.keys) {
    if (key == nullptr) continue;
    std::string_view rest = key->components;
    bool any = false;
    while (!rest.empty()) {
      std::size_t start = rest.find_first_not_of(' ');
      if (start == std::string_view::npos) break;
      rest = rest.substr(start);
      std::size_t end = rest.find(' ');
      std::string_view name = rest.substr(0, end);
      if (!declaration_detail::hasField(*decl.layout, name)) return false;
      any = true;
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    }
    if (!any) return false;
  }
  return true;
}

}  // namespace rt

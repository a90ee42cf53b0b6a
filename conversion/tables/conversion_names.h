// The conversion run's two file-name variables and how the converter's declarations are bound to
// them.
//
// Every old set is declared with the file name its converter reads (`.file`, "PBOOM.BTV",
// "KERZL.TPS") and opens under SOURCENAME; every current layout with the name of the table file
// its converter replaces (`.file`, "PBOOM.BTV", "PB7mm.BTV") and opens under TARGETNAME. So a
// converter sets SOURCENAME to the old set's `.file`, TARGETNAME to its work file
// ("CONV0001.BTV"), and at the end copies the work file over the current declaration's `.file`.
// A current layout that another subsystem declares (with its own file name) is bound the same way
// through `conv::asTarget`, without being declared twice.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/base/fixed_string.h"
#include "runtime/base/text.h"
#include "runtime/data/declaration.h"

// The file an old-set declaration opens, and the file a current-layout declaration opens or creates.
inline rt::String<1024> SOURCENAME;
inline rt::String<1024> TARGETNAME;

namespace conv {

inline std::string sourceName() { return std::string(rt::clip(SOURCENAME)); }
inline std::string targetName() { return std::string(rt::clip(TARGETNAME)); }

// The declaration of another subsystem's table as the converter opens it: under TARGETNAME, with
// `file` as the name of the table file the converter replaces.
constexpr rt::TableDecl asTarget(rt::TableDecl decl, std::string_view file) {
  decl.file = file;
  decl.nameVariable = targetName;
  return decl;
}

// Old set `label` (prefix `prefix`) of the table `current` declares: a Btrieve file of the same
// name read under SOURCENAME, without owner password or memo unless the calls below add them.
constexpr rt::TableDecl oldSet(const rt::TableDecl& current, std::string_view label, std::string_view prefix,
                               const rt::Layout& layout, std::string_view options,
                               std::array<const rt::KeyDecl*, rt::maxKeys> keys) {
  return rt::TableDecl{.label = label,
                       .prefix = prefix,
                       .driver = rt::Driver::Btrieve,
                       .file = current.file,
                       .nameVariable = sourceName,
                       .options = options,
                       .layout = &layout,
                       .keys = keys};
}
// The same set with a memo of `size` characters beside the record.
constexpr rt::TableDecl withMemo(rt::TableDecl decl, std::string_view memo, std::uint32_t size) {
  decl.memo = memo;
  decl.memoSize = size;
  return decl;
}
// The same set kept in another file: a TopSpeed file, or a name spelt otherwise.
constexpr rt::TableDecl inFile(rt::TableDecl decl, std::string_view file, rt::Driver driver = rt::Driver::Btrieve) {
  decl.file = file;
  decl.driver = driver;
  return decl;
}
// The same declaration guarded by an owner password, with or without encryption.
constexpr rt::TableDecl withOwner(rt::TableDecl decl, std::string_view owner, bool encrypted) {
  decl.owner = owner;
  decl.encrypted = encrypted;
  return decl;
}

// Whether a declaration is bound as the converter needs: old sets to SOURCENAME, current layouts
// to TARGETNAME, each with the file name it stands for.
constexpr bool boundToSource(const rt::TableDecl& decl) {
  return decl.nameVariable == sourceName && !decl.file.empty();
}
constexpr bool boundToTarget(const rt::TableDecl& decl) {
  return decl.nameVariable == targetName && !decl.file.empty();
}

}  // namespace conv

// The tables of the tests of one commit over several tables: up to three small tables, each in
// a file of its own, plain or encrypted. Record 1 of each holds the generation of the last
// transaction committed over them; every transaction adds a record too, so that the files grow.
#pragma once

#include <array>
#include <string_view>

#include "runtime/data/declaration.h"
#include "runtime/data/layout.h"

namespace fixture {

#define GENERATION_FIELDS(F, G, X) \
  F(ID, rt::Long)                  \
  F(GENERATION, rt::Long)          \
  F(FILL, rt::String<300>)
RT_RECORD(GenerationRecord, GENERATION_FIELDS)

inline constexpr rt::KeyDecl GEN_K_ID{"GEN:K_ID", "ID", rt::keyPrimary | rt::keyUnique};

inline constexpr std::string_view commitFiles[] = {"COMMIT1.BTV", "COMMIT2.BTV", "COMMIT3.BTV"};

template <int N, bool Encrypted>
inline constexpr rt::TableDecl generationDecl{.label = "GEN",
                                              .prefix = "GEN",
                                              .driver = rt::Driver::Btrieve,
                                              .file = commitFiles[N],
                                              .owner = Encrypted ? "mervanto" : "",
                                              .encrypted = Encrypted,
                                              .layout = &GenerationRecordLayout,
                                              .keys = {&GEN_K_ID}};

// The declaration of table `n` (0 to 2), encrypted or not.
inline const rt::TableDecl& commitTableDecl(int n, bool encrypted) {
  static const std::array<const rt::TableDecl*, 6> decls{&generationDecl<0, false>, &generationDecl<1, false>,
                                                         &generationDecl<2, false>, &generationDecl<0, true>,
                                                         &generationDecl<1, true>,  &generationDecl<2, true>};
  return *decls[static_cast<std::size_t>(n + (encrypted ? 3 : 0))];
}

}  // namespace fixture

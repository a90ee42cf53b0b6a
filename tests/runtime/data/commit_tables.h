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
// The same files in the folder "guests" beside the current one.
inline constexpr std::string_view guestFiles[] = {"..\\guests\\COMMIT1.BTV", "..\\guests\\COMMIT2.BTV",
                                                  "..\\guests\\COMMIT3.BTV"};

template <int N, bool Encrypted, bool Guest = false>
inline constexpr rt::TableDecl generationDecl{.label = "GEN",
                                              .prefix = "GEN",
                                              .driver = rt::Driver::Btrieve,
                                              .file = Guest ? guestFiles[N] : commitFiles[N],
                                              .owner = Encrypted ? "mervanto" : "",
                                              .encrypted = Encrypted,
                                              .layout = &GenerationRecordLayout,
                                              .keys = {&GEN_K_ID}};

// The declaration of table `n` (0 to 2) of a set of tables, named by its letter there: 'p' plain,
// 'e' encrypted, 'g' plain in the folder "guests".
inline const rt::TableDecl& commitTableDecl(int n, char kind) {
  static const std::array<const rt::TableDecl*, 9> decls{
      &generationDecl<0, false>,       &generationDecl<1, false>,       &generationDecl<2, false>,
      &generationDecl<0, true>,        &generationDecl<1, true>,        &generationDecl<2, true>,
      &generationDecl<0, false, true>, &generationDecl<1, false, true>, &generationDecl<2, false, true>};
  std::size_t kindAt = kind == 'e' ? 3 : kind == 'g' ? 6 : 0;
  return *decls[static_cast<std::size_t>(n) + kindAt];
}

// The declaration of table `n` (0 to 2), encrypted or not.
inline const rt::TableDecl& commitTableDecl(int n, bool encrypted) { return commitTableDecl(n, encrypted ? 'e' : 'p'); }

}  // namespace fixture

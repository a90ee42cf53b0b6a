#include "runtime/data/keys_ahead.h"

#include <optional>

#include "runtime/data/declaration.h"
#include "runtime/data/derived_keys.h"
#include "runtime/data/table_cipher.h"
#include "runtime/sys/windows_path.h"

namespace rt {

void prepareNewFiles(const TableDecl& decl, int count) {
  if (encryptedByOwner(decl)) deriveAhead(decl.owner, count);
}

void prepareExistingFile(const TableDecl& decl, std::string_view name) {
  if (!encryptedByOwner(decl)) return;
  ResolvedPath file = resolveExisting(name);
  if (!file || isPlainDatabase(file.path)) return;
  if (std::optional<FileSalt> salt = saltOf(file.path)) deriveAhead(decl.owner, *salt);
}

}  // namespace rt

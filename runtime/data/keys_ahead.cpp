/*
 * Requests owner-password keys before the files need them, by count for new files and by stored
 * salt for existing ones.
 */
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

bool prepareExistingFile(const TableDecl& decl, std::string_view name) {
  if (!encryptedByOwner(decl)) return false;
  ResolvedPath file = resolveExisting(name);
  if (!file) return false;
  if (isPlainDatabase(file.path)) return true;
  // Without a readable salt nothing is derived, yet the answer stays true: it does not promise a
  // key.
  if (std::optional<FileSalt> salt = saltOf(file.path)) deriveAhead(decl.owner, *salt);
  return true;
}

}  // namespace rt

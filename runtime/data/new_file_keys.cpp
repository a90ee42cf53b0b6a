/*
 * Starts deriving `count` keys from the declaration's owner password, and does nothing for a
 * declaration not encrypted by owner.
 */
#include "runtime/data/new_file_keys.h"

#include "runtime/data/declaration.h"
#include "runtime/data/derived_keys.h"
#include "runtime/data/table_cipher.h"

namespace rt {

void prepareNewFiles(const TableDecl& decl, int count) {
  if (encryptedByOwner(decl)) deriveAhead(decl.owner, count);
}

}  // namespace rt

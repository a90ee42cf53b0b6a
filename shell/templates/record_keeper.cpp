/*
 * The constructor copies the buffer and notes the table's position; the destructor moves the table
 * back first, then restores the bytes.
 */
#include "shell/templates/record_keeper.h"

#include <cstring>

#include "runtime/data/errors.h"

namespace shell {

RecordKeeper::RecordKeeper(rt::Table& table, const rt::KeyDecl& primary)
    : table_(table),
      primary_(primary),
      bytes_(table.record(), table.record() + table.decl().layout->size),
      position_(table.isOpen() ? table.position(primary) : std::string{}) {}

RecordKeeper::~RecordKeeper() {
  if (table_.isOpen()) {
    if (position_.empty()) {
      table_.dropCurrent();
    } else if (table_.position(primary_) != position_) {
      table_.reget(primary_, position_);
    }
  }
  // Last, because the reget above reads the stored record over any unsaved edits.
  std::memcpy(table_.record(), bytes_.data(), bytes_.size());
  rt::clearError();
}

}  // namespace shell

#include "shell/templates/field_recall.h"

#include <algorithm>
#include <map>

namespace shell {

std::vector<std::byte>& FieldRecall::kept() const {
  if (scope_ == RecallScope::Run) return run_;
  thread_local std::map<const FieldRecall*, std::vector<std::byte>> perThread;
  return perThread[this];
}

void FieldRecall::keep(std::span<const std::byte> record) { kept().assign(record.begin(), record.end()); }

// The field reads its kept value where it lies in the buffer: the buffer holds the kept record
// for that one read, and its own bytes again before the value is set.
void FieldRecall::recall(const rt::Layout& layout, std::span<std::byte> record, rt::BoundValue& field) const {
  std::vector<std::byte> from = kept();
  if (from.size() != record.size()) {
    from.assign(record.size(), std::byte{0});
    layout.clear(from.data());
  }
  std::vector<std::byte> own(record.begin(), record.end());
  std::copy(from.begin(), from.end(), record.begin());
  rt::Value value = field.get();
  std::copy(own.begin(), own.end(), record.begin());
  field.set(value);
}

}  // namespace shell

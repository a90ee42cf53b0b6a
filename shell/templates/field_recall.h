// Field recall: a copy of the record a form last accepted, from which a key in one of the form's
// fields (Ctrl+' unless given otherwise) puts that one field's value back into the record buffer,
// so that a user re-enters what he typed after another station's change was shown, or repeats a
// value of the previous record.
//
// One FieldRecall serves one kind of form; its scope says who shares the kept record: the whole
// program run, every thread and every instance of the form (RecallScope::Run), or each thread a
// record of its own, blank at the thread's first use (RecallScope::Thread). Until a record is kept
// the recall gives the blank record (numbers 0, texts blank). Only one program thread runs system
// code at a time, so the shared record needs no lock of its own.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "runtime/base/bound_value.h"
#include "runtime/data/layout.h"
#include "runtime/ui/events.h"

namespace shell {

enum class RecallScope { Run, Thread };

class FieldRecall {
 public:
  static constexpr int kCtrlApostrophe = rt::ui::Key::Ctrl + 222;

  explicit FieldRecall(RecallScope scope, int key = kCtrlApostrophe) : scope_(scope), key_(key) {}

  int key() const { return key_; }
  // The whole record becomes the one recalled from.
  void keep(std::span<const std::byte> record);
  // `field`, bound into `record` (laid out by `layout`), takes its value in the kept record.
  void recall(const rt::Layout& layout, std::span<std::byte> record, rt::BoundValue& field) const;

 private:
  std::vector<std::byte>& kept() const;

  RecallScope scope_;
  int key_;
  mutable std::vector<std::byte> run_;
};

}  // namespace shell

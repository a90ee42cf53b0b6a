/*
 * Keeps one pointer for the whole program, through which forms reach a list that belongs to a
 * higher layer.
 */
#include "reports/designer/field_look_up.h"

#include <atomic>

#include "shell/standard_warning.h"
#include "suite/varnix32/shared_globals.h"

namespace designer {
namespace {

std::atomic<void (*)()> named{nullptr};

}  // namespace

void setFieldLookUp(void (*lookUp)()) { named = lookUp; }

void runFieldLookUp() {
  // Loaded once, so the pointer tested is the pointer called.
  if (void (*lookUp)() = named.load()) return lookUp();
  GlobalRequest = 0;
  shell::ShowWarningWithName(6, "BrowseRFL:K_RFT");
  GlobalResponse = request::RequestCancelled;
}

}  // namespace designer

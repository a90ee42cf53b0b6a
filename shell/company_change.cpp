/*
 * Scans the threads in ascending order and returns at the first one with a window, so a refusal
 * shows one message, however many are open.
 */
#include "shell/company_change.h"

#include <string>

#include "runtime/ui/dialogs.h"
#include "runtime/ui/thread.h"

namespace shell {

bool companyChangeRefused() {
  for (int thread = 2; thread <= 64; ++thread) {
    if (rt::ui::hasWindow(thread)) {
      rt::ui::message("Sorry, You must close all windows first.||Current thread= " + std::to_string(thread),
                      "Change Company");
      return true;
    }
  }
  return false;
}

}  // namespace shell

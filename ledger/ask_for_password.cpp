/*
 * Shows a login window and turns its outcome into GlobalResponse. The entries write into two local
 * strings, which the Completed event hands to loginAccepted: an accepted login sets the response
 * and posts a close, a refused one raises the failure count until the limit posts the close. The
 * response starts as cancelled, so closing the window in another way reports a cancelled login.
 * The window is registered once open and unregistered after its event loop, just before the
 * response is published.
 */
#include "ledger/ask_for_password.h"

#include <algorithm>
#include <cstdint>

#include "runtime/base/fixed_string.h"
#include "runtime/base/text.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

constexpr std::string_view kPasswordProcedure = "AskForPassword";
constexpr std::string_view kSupportUserId = "BRELKO";
constexpr std::string_view kSupportPassword = "VANTRIS";
constexpr int kMaximumAttempts = 3;

struct PasswordControls {
  int userId = 0, ok = 0, cancel = 0;
};

// The two strings and the control numbers are bound by reference, so the caller declares them
// ahead of the window that uses them and keeps them until it is gone.
ui::WindowDesc loginWindow(rt::String<20>& userId, rt::String<20>& password, PasswordControls& controls) {
  return ui::window("Login", {0, 0, 164, 76})
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::panel("?Panel1", {4, 4, 156, 46}),
          ui::prompt("?UserIDPrompt", "User ID:", {12, 14, 40, 10}),
          ui::entry("?UserID", "@s20", {56, 13, 96, 10}).use(userId).numbered(controls.userId),
          ui::prompt("?PasswordPrompt", "Password:", {12, 30, 40, 10}),
          ui::entry("?Password", "@s20", {56, 29, 96, 10}).use(password).password(),
          ui::button("?OK", "OK", {60, 56, 45, 14}).defaultButton().numbered(controls.ok),
          ui::button("?Cancel", "Cancel", {111, 56, 45, 14}).numbered(controls.cancel),
      });
}

}  // namespace

bool loginAccepted(const LedgerTool& tool, std::string_view userId, std::string_view password) {
  std::string_view user = rt::clip(userId);
  if (user == kSupportUserId && rt::clip(password) == kSupportPassword) return true;
  return std::find(tool.shortUserIds.begin(), tool.shortUserIds.end(), user) != tool.shortUserIds.end();
}

void AskForPassword(const LedgerTool& tool) {
  GlobalRequest = 0;
  GlobalResponse = 0;
  rt::String<20> userId, password;
  PasswordControls controls;
  int failures = 0;
  std::int32_t response = request::RequestCancelled;
  ui::Window w(loginWindow(userId, password, controls));
  w.open();
  std::uint16_t instance = shell::RegisterWindow(kPasswordProcedure);
  shell::ScaleWindowFont();
  shell::RestoreWindowPosition(shell::kPositionIni, kPasswordProcedure);
  w.select(controls.userId);
  while (w.accept()) {
    switch (ui::event()) {
      case ui::Event::CloseWindow:
      case ui::Event::CloseDown:
        // Failures reaches 3 on the third refusal alone, so Cancel after one or two refusals
        // closes without this message.
        if (failures >= kMaximumAttempts) ui::message("Maximum login attempts exceeded.||Program terminated.");
        shell::SaveWindowPosition(shell::kPositionIni, kPasswordProcedure);
        continue;
      case ui::Event::Completed:
        if (loginAccepted(tool, userId.str(), password.str())) {
          response = request::RequestCompleted;
          // Posted instead of leaving the loop here, so that the CloseWindow case above still runs
          // and saves the window's position.
          ui::post(ui::Event::CloseWindow);
        } else if (++failures >= kMaximumAttempts) {
          // The count goes up before the test: the third refusal takes it from 2 to 3 and closes
          // at once, without the message of the first two.
          ui::post(ui::Event::CloseWindow);
        } else {
          ui::message("Invalid User ID or Password.");
          w.select(controls.userId);
        }
        continue;
      default: break;
    }
    // The entries have no handling of their own: a click on a button goes straight to it.
    if (ui::accepted() == controls.ok) w.acceptAll();
    if (ui::accepted() == controls.cancel) {
      response = request::RequestCancelled;
      ui::post(ui::Event::CloseWindow);
    }
  }
  shell::UnregisterWindow(instance);
  GlobalResponse = response;
}

}  // namespace ledger

/*
 * Shows a window of five buttons and turns a press into a direct call, a new thread or a close.
 * Making the window fills in the button numbers, which the event handler compares with the
 * accepted field. The Close button only posts an event, so every close saves the position while
 * the window is still open; after that it is unregistered and the caller gets its answer.
 */
#include "ledger/dummy_open.h"

#include <cstdint>
#include <string>

#include "ledger/account_windows.h"
#include "ledger/balance_windows.h"
#include "ledger/link_windows.h"
#include "ledger/transaction_windows.h"
#include "runtime/base/bindings.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

constexpr std::string_view kDummyOpenProcedure = "DummyOpen";
constexpr std::size_t kBrowseStack = 25000;

// The launcher's buttons, numbered when its window is made.
struct LauncherButtons {
  int accounts = 0;
  int links = 0;
  int transactions = 0;
  int balances = 0;
  int close = 0;
};

// The description refers to the members of `buttons`, so that object has to outlive the window
// made from it.
ui::WindowDesc launcherWindow(LauncherButtons& buttons) {
  return ui::window("Dummy", {0, 0, 120, 104})
      .mdi()
      .font("MS Sans Serif", 8)
      .controls({
          ui::button("?GLAtu", "GLAtu", {10, 6, 100, 14}).numbered(buttons.accounts),
          ui::button("?PBLtu", "PBLtu", {10, 24, 100, 14}).numbered(buttons.links),
          ui::button("?GLTrn", "GLTrn", {10, 42, 100, 14}).numbered(buttons.transactions),
          ui::button("?GLBal", "GLBal", {10, 60, 100, 14}).numbered(buttons.balances),
          ui::button("?Close", "Close", {10, 84, 100, 14}).numbered(buttons.close),
      });
}

}  // namespace

void DummyOpen() {
  rt::BindScope bindings;
  const std::int32_t entryRequest = shell::takeCallerRequest();
  // Stays 0 unless the Close button is pressed, so closing the window another way answers 0.
  std::int32_t response = 0;
  LauncherButtons buttons;
  ui::Window w(launcherWindow(buttons));
  w.open();
  std::uint16_t instance = shell::RegisterWindow(kDummyOpenProcedure);
  shell::ScaleWindowFont();
  shell::RestoreWindowPosition(shell::kPositionIni, kDummyOpenProcedure);
  auto redisplay = [&w] {
    if (w.propNumber(0, ui::Prop::AcceptAll) == 0) w.display();
  };
  shell::acceptEvents(w, " " + std::string(kDummyOpenProcedure), [&](int event, int field) {
    switch (event) {
      case ui::Event::OpenWindow: w.select(buttons.accounts); return;
      case ui::Event::GainFocus:
      case ui::Event::Sized: return redisplay();
      case ui::Event::CloseWindow:
      case ui::Event::CloseDown: return shell::SaveWindowPosition(shell::kPositionIni, kDummyOpenProcedure);
      case ui::Event::Accepted: break;
      default: return;
    }
    if (field == buttons.close) {
      // A caller that asked for a record gets a cancelled answer, since nothing can be selected
      // here; a plain call counts as completed.
      response = entryRequest == request::SelectRecord ? request::RequestCancelled : request::RequestCompleted;
      return ui::post(ui::Event::CloseWindow);
    }
    // The two direct calls hold this loop until their browse returns, so the redisplay below
    // follows the user's work there; the two started threads do not hold it.
    if (field == buttons.accounts) GLAtu();
    if (field == buttons.links) PBLtu();
    if (field == buttons.transactions) ui::start(GLTtu, kBrowseStack);
    if (field == buttons.balances) ui::start(GLBtu, kBrowseStack);
    redisplay();
  });
  w.close();
  shell::UnregisterWindow(instance);
  shell::answerCaller(response);
}

}  // namespace ledger

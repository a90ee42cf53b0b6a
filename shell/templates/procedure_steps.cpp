/*
 * Holds the steps a window procedure goes through around its own work: take the request, open and
 * bind the tables, loop over events, release the tables and answer. The request has to be taken
 * first, since taking it also resets the response.
 */
#include "shell/templates/procedure_steps.h"

#include <memory>

#include "runtime/base/bindings.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"
#include "shell/guarded_open.h"
#include "suite/varnix32/memory_table.h"
#include "suite/varnix32/shared_globals.h"

namespace shell {

namespace ui = rt::ui;

std::int32_t takeCallerRequest() {
  std::int32_t request = GlobalRequest;
  GlobalRequest = 0;
  GlobalResponse = 0;
  if (ui::keycode() == ui::Key::MouseRight) ui::setKeycode(0);
  return request;
}

void openTablesForUse(std::span<rt::Table* const> tables) {
  for (rt::Table* table : tables) OpenTableForUse(*table, 0);
  // A second pass, so that names are bound only after every table has been through its open.
  for (rt::Table* table : tables) {
    const rt::TableDecl& decl = table->decl();
    rt::Bindings::current().bindGroup(std::make_shared<rt::RecordBinding>(decl.prefix, *decl.layout, table->record()));
  }
}

void acceptEvents(ui::Window& window, const std::string& status, const std::function<void(int, int)>& take) {
  while (window.accept()) {
    take(ui::event(), ui::field());
    showInStatus(window, status);
  }
}

void showInStatus(const ui::Window& window, const std::string& status) {
  // An inactive window leaves the status alone, and an unchanged text is not written again.
  if (window.isActive() && MEM.KLPROCEDURENAME.clipped() != status) MEM.KLPROCEDURENAME = status;
}

void releaseTablesForUse(std::span<rt::Table* const> tables) {
  for (rt::Table* table : tables) CloseTableForUse(*table);
}

void answerCaller(std::int32_t response) {
  MEM.KLPROCEDURENAME = "Main Menu";
  // A response never set, 0, is answered as cancelled.
  GlobalResponse = response == 0 ? request::RequestCancelled : response;
}

}  // namespace shell

#include "ledger/select_company.h"

#include <string>

#include "ledger/location_file.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/sys/file_services.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/window.h"
#include "shell/templates/browse_procedure.h"
#include "suite/varnix32/location_table.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

// The controls the procedure's own code names.
struct Controls {
  int continueButton = 0;
};
thread_local Controls controls;

void note(std::string_view text) { ui::message(text, "Note"); }

void continueWithCompany() {
  if (LOC.CODE.clipped().empty()) return note("You must select a company.");
  Location.get(LOC_K_CODE);
  if (rt::errorCode() != 0) return note("Sorry, that company does not exist.");
  std::string path(LOC.PATH.clipped());
  if (!rt::fileExists(path + "\\.") || rt::setCurrentDirectory(path) != rt::sysOk) {
    return note("Sorry, that company has a bad path.");
  }
  shell::EndBrowse(request::RequestCompleted);
}

void exitSelection() { shell::EndBrowse(request::RequestCancelled); }

ui::WindowDesc selectWindow() {
  return ui::window("Select Company", {0, 0, 196, 152})
      .centred()
      .icon("~kelvo.ico")
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?List", {8, 8, 180, 114},
                   {ui::column(LOC.CODE, "35L(2)|M~Code~@s5@"), ui::column(LOC.NAME, "100L(2)|M~Name~@s40@")})
              .tip("Companies available for conversion")
              .msg("Select a company, then click 'Convert'"),
          ui::button("?Continue", "C&ontinue", {84, 130, 50, 14})
              .tip("Convert the highlighted company")
              .msg("Convert the highlighted company")
              .numbered(controls.continueButton)
              .action(continueWithCompany),
          ui::button("?Exit", "E&xit", {138, 130, 50, 14})
              .tip("Quit the TOBRAN.EXE data conversion program")
              .msg("Exit the program")
              .action(exitSelection),
      });
}

}  // namespace

void SelectCompany() {
  nameLocationFile();
  shell::RunBrowse({
      .procedure = "SelectCompany",
      .tables = {&Location},
      .window = selectWindow,
      .list = {.table = &Location,
               .orders = {{&LOC_K_CODE, shell::Locator::Step}},
               .thumb = shell::ThumbKind::Ends,
               .popup = shell::PopupKind::Empty,
               .doubleClick = &controls.continueButton},
      // From here on a window without an icon of its own shows the suite's.
      .afterOpen = [] { ui::setProgramIcon("~kelvo.ico"); },
  });
}

}  // namespace ledger

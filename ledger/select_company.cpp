/*
 * Supplies the window and the Continue action for the shared company browse, which runs the list
 * itself. A choice is completed only after the current directory has been changed, because ledger
 * tables such as GLacc are found there by bare file name.
 */
#include "ledger/select_company.h"

#include <string>

#include "ledger/location_file.h"
#include "runtime/sys/file_services.h"
#include "runtime/ui/window.h"
#include "shell/templates/company_selection.h"
#include "suite/varnix32/location_table.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {
namespace {

namespace ui = rt::ui;

// The controls the procedure's own code names.
struct Controls {
  int continueButton = 0;
};
// Kept outside the procedure because selectWindow takes no arguments; one per thread, so windows
// on two threads keep their own button numbers.
thread_local Controls controls;

void continueWithCompany() {
  // Each refusal returns before EndBrowse, so the window stays open for another choice.
  if (!shell::companyInList("You must select a company.")) return;
  std::string path(LOC.PATH.clipped());
  if (!shell::companyFolderExists(path) || rt::setCurrentDirectory(path) != rt::sysOk) {
    return shell::companyNote("Sorry, that company has a bad path.");
  }
  shell::EndBrowse(request::RequestCompleted);
}

ui::WindowDesc selectWindow() {
  return ui::window("Select Company", {0, 0, 196, 152})
      .centred()
      .icon("~kelvo.ico")
      .font("MS Sans Serif", 8)
      .controls({
          shell::companyList({8, 8, 180, 114}, "35L(2)|M~Code~@s5@", "100L(2)|M~Name~@s40@"),
          shell::takeCompanyButton("?Continue", "C&ontinue", {84, 130, 50, 14}, controls.continueButton,
                                   continueWithCompany),
          shell::exitSelectionButton({138, 130, 50, 14}),
      });
}

}  // namespace

void SelectCompany() {
  nameLocationFile();
  shell::BrowseDesc browse = shell::companyBrowse("SelectCompany", selectWindow, shell::Locator::Step,
                                                  &controls.continueButton, "TarvinUtil.INI");
  // From here on a window without an icon of its own shows the suite's.
  browse.afterOpen = [] { ui::setProgramIcon("~kelvo.ico"); };
  shell::RunBrowse(browse);
}

}  // namespace ledger

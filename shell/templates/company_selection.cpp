/*
 * Builds the parts that company selection windows share: the list, its two buttons, the browse
 * description and the checks a button's action makes before it uses a company. The checks work on
 * the LOC record buffer, which the browse fills with the highlighted record before the action
 * runs, and they tell the user themselves why a company is refused.
 */
#include "shell/templates/company_selection.h"

#include <utility>

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/sys/file_services.h"
#include "runtime/ui/dialogs.h"
#include "shell/database_kind.h"
#include "shell/folder_name.h"
#include "suite/varnix32/location_table.h"
#include "suite/varnix32/shared_globals.h"

namespace shell {

namespace ui = rt::ui;

ui::ControlDesc companyList(ui::Rect at, std::string codeFormat, std::string nameFormat) {
  return ui::list("?List", at,
                  {ui::column(LOC.CODE, std::move(codeFormat)), ui::column(LOC.NAME, std::move(nameFormat))})
      .tip("Companies available for conversion")
      .msg("Select a company, then click 'Convert'");
}

ui::ControlDesc takeCompanyButton(std::string use, std::string text, ui::Rect at, int& number,
                                  std::function<void()> take) {
  return ui::button(std::move(use), std::move(text), at)
      .tip("Convert the highlighted company")
      .msg("Convert the highlighted company")
      .numbered(number)
      .action(std::move(take))
      .role(ui::Role::Unguarded);  // companyInList finds the company again and says when it is gone
}

ui::ControlDesc exitSelectionButton(ui::Rect at) {
  // Unguarded, so the user can leave even when the highlighted company has been deleted.
  return ui::button("?Exit", "E&xit", at)
      .tip("Quit the TOBRAN.EXE data conversion program")
      .msg("Exit the program")
      .action([] { EndBrowse(request::RequestCancelled); })
      .role(ui::Role::Unguarded);
}

void companyNote(std::string_view text) { ui::message(text, "Note"); }

bool companyInList(std::string_view blankNote) {
  // The blank test comes first, so an empty list gets the caller's note instead of a failed
  // lookup. The lookup takes its key from LOC.CODE as it stands in the buffer.
  if (LOC.CODE.clipped().empty()) {
    companyNote(blankNote);
    return false;
  }
  Location.get(LOC_K_CODE);
  if (rt::errorCode() != 0) {
    companyNote("Sorry, that company does not exist.");
    return false;
  }
  return true;
}

// Trailing blanks are cut first, or they would stand between the folder and the suffix: "C:\DATA
// " is tested as "C:\DATA\.".
bool companyFolderExists(std::string_view path) { return rt::fileExists(std::string(rt::clip(path)) + "\\."); }

std::string nameCompanyList(std::string_view workingDir) {
  KLGFN_LOC_FileName = withBackslash(std::string(rt::clip(workingDir))) + std::string(databaseKind().companyListFile());
  return KLGFN_LOC_FileName.str();
}

BrowseDesc companyBrowse(std::string procedure, std::function<ui::WindowDesc()> window, Locator locator,
                         const int* takeButton, std::string positionIni) {
  // takeButton is passed on as a pointer, so the variable that takeCompanyButton numbers must
  // outlive the browse. Members left out here keep their defaults, such as the resizer being on.
  return {.procedure = std::move(procedure),
          .tables = {&Location},
          .window = std::move(window),
          .list = {.table = &Location,
                   .orders = {{&LOC_K_CODE, locator}},
                   .thumb = ThumbKind::Ends,
                   .popup = PopupKind::Empty,
                   .doubleClick = takeButton},
          .positionIni = std::move(positionIni)};
}

}  // namespace shell

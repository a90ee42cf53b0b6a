// What the data tools' company selections share: the ledger tools' "Select Company" and the
// converter's "Select Company to Convert" list the companies of `Location` in code order, offer a
// button that takes the highlighted company and "E&xit", and refuse a company with a note
// (title "Note") before they use it.
//
// The company list "?List" shows LOC:CODE and LOC:NAME in the columns the window gives; its tip and
// the buttons' tips are the same in both. A double click presses the button that takes the
// company. The list is the browse template's (browse_procedure.h); what differs per window is
// data: caption, formats, locator, the button's text and work, and the INI file of its position.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/ui/window_desc.h"
#include "shell/templates/browse_procedure.h"

namespace shell {

// The company list "?List" at `at`, its columns in the given formats ("35L(2)|M~Code~@s5@").
rt::ui::ControlDesc companyList(rt::ui::Rect at, std::string codeFormat, std::string nameFormat);
// The button that takes the highlighted company: `text` ("C&ontinue", "C&onvert"), numbered into
// `number` for the double click, running `take`.
rt::ui::ControlDesc takeCompanyButton(std::string use, std::string text, rt::ui::Rect at, int& number,
                                      std::function<void()> take);
// "E&xit": the selection ends with GlobalResponse 2 (cancelled).
rt::ui::ControlDesc exitSelectionButton(rt::ui::Rect at);

// A note with the title "Note" and an OK button.
void companyNote(std::string_view text);

// The first checks of the highlighted company, read again by the template: a blank code shows
// `blankNote`, a code no longer in the list "Sorry, that company does not exist."; true when
// the company is there, its record in LOC.
bool companyInList(std::string_view blankNote);

// True when the company folder exists (tested as the path followed by "\.").
bool companyFolderExists(std::string_view path);

// KLGFN:LOC:FileName from a working directory: the folder, a "\" when it lacks one, then the
// company list file of the database kind ("LOCATION.BTV"); answers the name.
std::string nameCompanyList(std::string_view workingDir);

// The browse of a company selection: `procedure` ("SelectCompany") over Location in LOC:K_CODE
// order with the given locator, the thumb at the ends only and an empty right-click menu; the
// double click presses the button numbered `takeButton`; the position is kept in `positionIni`.
BrowseDesc companyBrowse(std::string procedure, std::function<rt::ui::WindowDesc()> window, Locator locator,
                         const int* takeButton, std::string positionIni);

}  // namespace shell

/*
 * Hands KEL's working directory to the shell as text, so KEL must be filled beforehand.
 */
#include "ledger/location_file.h"

#include "shell/suite_settings.h"
#include "shell/templates/company_selection.h"
#include "suite/varnix32/kelvo_table.h"

namespace ledger {

std::string nameLocationFile() { return shell::nameCompanyList(shell::fieldText(KEL.WorkingDir)); }

}  // namespace ledger

#include "ledger/location_file.h"

#include "shell/database_kind.h"
#include "shell/folder_name.h"
#include "shell/suite_settings.h"
#include "suite/varnix32/kelvo_table.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {

std::string nameLocationFile() {
  std::string name =
      shell::withBackslash(shell::fieldText(KEL.WorkingDir)) + std::string(shell::databaseKind().companyListFile());
  KLGFN_LOC_FileName = name;
  return KLGFN_LOC_FileName.str();
}

}  // namespace ledger

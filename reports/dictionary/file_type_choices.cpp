/*
 * Opens its own table on each fill, reads it by name and pairs each FileType with its SysID.
 */
#include "reports/dictionary/file_type_choices.h"

#include "reports/tables/kerft_table.h"
#include "runtime/data/view.h"
#include "shell/guarded_open.h"

namespace dictionary {

bool fillFileTypes(shell::NameChoices& choices, std::int32_t wanted, std::string& text) {
  // Declared before the table and view that use it, so it is destroyed last.
  KErftRecord record;
  rt::Table fileTypes(KErftDecl, record);
  shell::OpenTableWithRecovery(fileTypes, 0, 0, 0, 1);
  rt::View view(fileTypes, RFT_KFileType);
  return choices.fill(fileTypes, view, record.FileType, record.SysID, {}, wanted, text);
}

}  // namespace dictionary

#include "reports/dictionary/file_type_choices.h"

#include "reports/tables/kerft_table.h"
#include "runtime/data/view.h"

namespace dictionary {

bool fillFileTypes(shell::NameChoices& choices, std::int32_t wanted, std::string& text) {
  KErftRecord record;
  rt::Table fileTypes(KErftDecl, record);
  fileTypes.open();
  rt::View view(fileTypes, RFT_KFileType);
  return choices.fill(fileTypes, view, record.FileType, record.SysID, {}, wanted, text);
}

}  // namespace dictionary

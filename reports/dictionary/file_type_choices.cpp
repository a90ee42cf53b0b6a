#include "reports/dictionary/file_type_choices.h"

#include "reports/dictionary/kerft_table.h"
#include "runtime/data/view.h"
#include "shell/templates/record_keeper.h"

namespace dictionary {

bool fillFileTypes(shell::NameChoices& choices, std::int32_t wanted, std::string& text) {
  shell::RecordKeeper keep(KErft, RFT_K__);
  rt::View view(KErft, RFT_KFileType);
  return choices.fill(KErft, view, "FileType", "SysID", "", wanted, text);
}

}  // namespace dictionary

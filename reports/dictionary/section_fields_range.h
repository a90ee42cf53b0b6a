// The order of the lists of one section's fields (`NewRFL`, `BrowseRFLReseq`): `RFL:K_Sequence`,
// limited to the file type saved when the window opened and the section in `RFS:SysID`, with a
// step locator on `RFL:Sequence`.
#pragma once

#include "reports/tables/kerfl_table.h"
#include "shell/templates/browse_list.h"

namespace dictionary {

// The name the saved file type is bound under.
inline constexpr const char* kSavedFileType = "BRW1::Sort1:Save:RFL:RFT_SysID";

inline shell::BrowseOrder sectionFieldsOrder() {
  return {.key = &RFL_K_Sequence,
          .orderField = "RFL:Sequence",
          .locator = shell::Locator::Step,
          .range = {{.parent = kSavedFileType, .link = "RFL:RFT_SysID"}, {.parent = "RFS:SysID", .link = "RFL:RFS_SysID"}},
          .filter = "RFL:RFT_SysID = BRW1::Sort1:Save:RFL:RFT_SysID AND RFL:RFS_SysID = RFS:SysID"};
}

}  // namespace dictionary

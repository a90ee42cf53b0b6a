// The order of the lists of one section's fields (`NewRFL`, `BrowseRFLReseq`): `RFL:K_Sequence`,
// limited to the file type saved when the window opened and the section in `RFS:SysID`, with a
// step locator on `RFL:Sequence`.
#pragma once

#include <cstdint>

#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "runtime/data/record_binding.h"
#include "shell/templates/browse_list.h"

namespace dictionary {

inline shell::BrowseOrder sectionFieldsOrder(std::int32_t& savedFileType) {
  return {&RFL_K_Sequence,
          shell::Locator::Step,
          {{.link = RFL.RFT_SysID, .parent = savedFileType, .boundAs = "BRW1::Sort1:Save:RFL:RFT_SysID"},
           {.link = RFL.RFS_SysID, .parent = RFS.SysID}}};
}

}  // namespace dictionary

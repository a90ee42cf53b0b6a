/*
 * Declares the set 1 conversions of three item tables, of which only the images need a rule beyond
 * mapping by name.
 */
#include "conversion/converters/item_kit_image_conversions.h"

#include "conversion/tables/pbiii_table.h"
#include "conversion/tables/pbkcl_table.h"
#include "conversion/tables/pbkpm_table.h"

namespace conv {

const Conversion ConvertPBkpmSet1{.from = &PBkpm_1Decl, .to = &PBkpmDecl, .set = 1, .result = Result::AlwaysCount};
const Conversion ConvertPBkclSet1{.from = &PBkcl_1Decl, .to = &PBkclDecl, .set = 1, .result = Result::AlwaysCount};
// Mapping by name already fills IIM_SYSID; `fits` stores it again and compares, so a changed
// number cannot tie the image to another item.
const Conversion ConvertPBiiiSet1{.from = &PBiii_1Decl,
                                  .to = &PBiiiDecl,
                                  .set = 1,
                                  .result = Result::AlwaysCount,
                                  .rules = {fits(&PBiiiRecord::IIM_SYSID, &PBiii_1Record::IIM_SYSID)}};

}  // namespace conv

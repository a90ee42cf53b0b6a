/*
 * Describes one `CMeit` conversion as data for RunConversion.
 */
#include "conversion/converters/contact_entry_conversions.h"

#include "conversion/tables/cmeit_table.h"

namespace conv {

// Without rules, mapRow refuses no record.
const Conversion ConvertCMeitSet1{.from = &CMeit_1Decl, .to = &CMeitDecl, .set = 1};

}  // namespace conv

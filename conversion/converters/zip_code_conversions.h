// The Zip Codes table `PBzip` from its old sets 3, 2 and 1, converted where the file lies: in the
// folder Central record 2 names, else in the suite INI's working directory (zip_codes_folder.h);
// the work file is made in that folder and replaces the file there. Every record is numbered
// SYSID 1, 2, 3 ... in the old file's order; set 2 records become active, set 1 records stay
// inactive with no area code. The count line is written always, 0 included.
//
// When Central cannot be opened the table is not converted: "Unable to open Central for PBzip
// file.  Error: <code> <driver code> <text>." is logged (no message box), PBzip's status is
// blanked, the missing-files flag raised, and the run goes on.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBzipSet3;
extern const Conversion ConvertPBzipSet2;
extern const Conversion ConvertPBzipSet1;

}  // namespace conv

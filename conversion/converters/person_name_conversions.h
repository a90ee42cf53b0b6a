// The person names `PBenm` (sets 4 to 1) and their links `KEenl` (set 1) of the names master.
//
// Sets 4 to 2 of the names keep SYSIDs and links, set 4 its ACTIVE (the others become active).
// Set 1 numbers the SYSIDs 1, 2, 3 ... and gives each person with a number or an extension a phone
// record and a link to it: the owner's phone of the same number in PBepm (converted before), else
// one added with the next free SYSID and the owner's next SEQ (AddPBepmForPBenm); then a "P" link
// in KEenl unless the person has one (AddKEenlForPBenm); EPM_SYSID names that phone. Both files
// are opened in their current layouts ("Opening EPM for ENM", "Opening ENL for ENM"); a phone or
// link its table refuses (error 40) is logged and counted and the person is converted all the
// same; any other failure to add one stops the run before PBenm is replaced (addFailed). A rerun
// finds the phones and links already added and adds none twice. Links from set 1 become active.
// Every result line counts, 0 included.
#pragma once

#include <cstdint>

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBenmSet4;
extern const Conversion ConvertPBenmSet3;
extern const Conversion ConvertPBenmSet2;
extern const Conversion ConvertPBenmSet1;
extern const Conversion ConvertKEenlSet1;

// Adds a phone record of the person in the new PBenm record to the open PBepm (the lookup
// `phones`), leaving the record that was tried in its buffer. Answers the stop flag (addFailed).
std::uint8_t AddPBepmForPBenm(ConversionContext& context);
// Adds a "P" link from that person to the phone in the PBepm buffer to the open KEenl, unless the
// person has a phone link already. Answers the stop flag (addFailed).
std::uint8_t AddKEenlForPBenm(ConversionContext& context);

}  // namespace conv

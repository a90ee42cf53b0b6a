// The company's settings and the address text of a name, as the ledger checks look them up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "suite/varnix32/central_table.h"

namespace ledger {

// Record `n` of `Central`, number and body, for the caller to lay over the layout of that number
// (conv::centralToOverlay). A number the suite does not use is warned of ("Warning") and still read;
// a record that cannot be read is warned of and comes back cleared. `Central` is opened through its
// use counter and closed again when this call was its only user. GlobalResponse is 2 afterwards.
CentralRecord GetCentral(std::int32_t n);

// The printable address of the name whose address SYSID is `sysid`, at most 255 characters, lines
// separated by line feeds: the name; each address line that is not blank; city, state and zip code;
// a blank line. `type` chooses the table: "EAM" or blank `PBeam`, "EAM1" .. "EAM5" that alias, any
// other none (the text of a cleared record); a non-zero `flag` means `PBeam` whatever the type. With
// `phones` "Y" the telephone and fax numbers that are not blank follow, each after its label from
// the company record (`C01`). A name whose address is missing gives the text of a cleared record.
std::string GetAddress(std::int32_t sysid, std::string_view type, std::uint8_t flag, std::string_view phones);

}  // namespace ledger

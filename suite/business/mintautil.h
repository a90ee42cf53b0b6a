// `MINTAUTIL`, the buying-group library, as far as the order interface library calls it. The
// buying-group values of a member come from "MINTA.INI" [Buying Group]: "Discount Percent"
// (default 0) applies to every member other than 0; the member flag is then "Y", else "N".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "suite/business/library_managers.h"

namespace mintautil {

void INIT(ErrorClass* errors, INIClass* ini);
void KILL();

// Fills the buying-group values of `member`: the member flag, the group and member numbers, the
// price-level flag, the group's name, the discount percentage and three further REALs (0), and
// the rounding flag.
void SETBUYGROUPDISCPERC(std::int32_t member, std::string_view text, std::string& memberFlag, std::int32_t& group,
                         std::int32_t& memberNumber, std::string& levelFlag, std::string& groupName,
                         double& discountPercent, double& r2, double& r3, double& r4, std::string& roundFlag);

}  // namespace mintautil

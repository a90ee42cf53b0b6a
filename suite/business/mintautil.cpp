/*
 * Fills a member's buying-group values from the INI settings and fixed defaults, reading them
 * afresh on each call.
 */
#include "suite/business/mintautil.h"

#include "runtime/base/text.h"
#include "suite/tenlor/configuration.h"
#include "suite/tenlor/utf8_text.h"

namespace mintautil {

void INIT(ErrorClass*, INIClass*) {}
void KILL() {}

void SETBUYGROUPDISCPERC(std::int32_t member, std::string_view, std::string& memberFlag, std::int32_t& group,
                         std::int32_t& memberNumber, std::string& levelFlag, std::string& groupName,
                         double& discountPercent, double& r2, double& r3, double& r4, std::string& roundFlag) {
  auto setting = [](std::string_view key, std::string_view defaultValue) {
    return LocalConfiguration.getINI("minta.ini", defaultValue, key, "Buying Group");
  };
  discountPercent = member != 0 ? rt::textToReal(setting("Discount Percent", "0")) : 0;
  // A member without a configured percentage gets "N", and minta::SETPSMEMBERPRICE then returns
  // the price unchanged.
  memberFlag = discountPercent > 0 ? "Y" : "N";
  group = rt::textToLong(setting("Group", "0"));
  memberNumber = member;
  levelFlag = "N";
  // Cuts the configured name to at most 250 bytes.
  groupName = firstBytes(setting("Name", ""), 250);
  r2 = r3 = r4 = 0;
  roundFlag = "Y";
}

}  // namespace mintautil

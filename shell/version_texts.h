// The version texts of the program record: data version 25 "10.2.8915", "Tarvin v10.2",
// "Professional", version 10.2, sub-version 0, build 8964 and the release text of the build.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// Fills MEM:DATAVERSION .. MEM:KLVERSIONEXTTEXT.
void SetVersionTexts();

// The release text of a build: the build itself unless it starts with "0"; "0012" gives "a12",
// "0123" gives "b123", "0513" gives "CR3.13" and "0500" gives "CR3".
std::string ReleaseText(std::string_view build);

}  // namespace shell

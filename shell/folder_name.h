// A folder as the settings and file-name variables hold it: ending in "\", so that a file name
// can follow it directly ("O:\KELVO\_System\" + "LOCATION.BTV").
#pragma once

#include <string>

namespace shell {

inline std::string withBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace shell

#pragma once
// Listing of a folder's entries that match a Windows wildcard pattern ("C:\DATA\*.tmp").
//
// The folder part of the pattern is found as windows_path.h says; the last name is the pattern:
// "*" matches any run of characters, "?" any one character, letters match without regard to
// case, and "*.*" matches every name (with or without a dot), as on Windows. A pattern that ends
// in a separator lists the whole folder. A missing folder lists nothing. "." and ".." are never
// listed. Entries come in byte order of their names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct DirectoryEntry {
  std::string name;  // the name as the file system holds it
  bool isFolder = false;
  std::uintmax_t size = 0;  // bytes; 0 for a folder
};

std::vector<DirectoryEntry> listDirectory(std::string_view windowsPattern);

// True when `name` matches the wildcard pattern by the rules above.
bool matchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace rt

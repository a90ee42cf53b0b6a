/*
 * Lists the entries of a folder whose names match a Windows pattern. listDirectory cuts the
 * pattern into folder and last name, resolves the folder and tests each entry with
 * matchesWildcard. Errors are not reported: a folder that cannot be opened gives an empty list,
 * and a failure while reading ends the list with the entries found so far.
 */
#include "runtime/sys/directory_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "runtime/sys/text_case.h"
#include "runtime/sys/windows_path.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

// Splits "C:\DATA\*.tmp" into the folder "C:\DATA\" and the pattern "*.tmp". A pattern without a
// folder lists the current directory.
std::pair<std::string_view, std::string_view> splitPattern(std::string_view text) {
  std::size_t cut = text.find_last_of("\\/");
  // Without a separator, a drive's colon ends the folder: "C:*.tmp" gives "C:" and "*.tmp".
  if (cut == std::string_view::npos && text.size() >= 2 && text[1] == ':') cut = 1;
  if (cut == std::string_view::npos) return {".", text};
  return {text.substr(0, cut + 1), text.substr(cut + 1)};
}

}  // namespace

bool matchesWildcard(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;
  // Greedy match with one back-track point: the last "*" seen.
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || upperAscii(pattern[p]) == upperAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // The last star takes one more character and the match resumes after it: with "*ab" and
      // "aab", b fails at the second a, so the star takes the first a and "ab" matches the rest.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<DirectoryEntry> listDirectory(std::string_view windowsPattern) {
  auto [folderText, pattern] = splitPattern(windowsPattern);
  if (pattern.empty()) pattern = "*";
  std::vector<DirectoryEntry> entries;
  ResolvedPath folder = resolveExisting(folderText);
  if (!folder) return entries;
  std::error_code error;
  for (fs::directory_iterator it(folder.path, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (!matchesWildcard(pattern, name)) continue;
    std::error_code statError;
    bool isFolder = it->is_directory(statError);
    std::uintmax_t size = isFolder ? 0 : it->file_size(statError);
    // An entry whose size cannot be read, such as a dangling link, stays in the list with size 0.
    entries.push_back({std::move(name), isFolder, statError ? 0 : size});
  }
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return entries;
}

}  // namespace rt

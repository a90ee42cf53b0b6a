#include "runtime/sys/windows_path.h"

#include <dirent.h>

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/sys/drive_map.h"
#include "runtime/sys/text_case.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isForbidden(char c) {
  return static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
}

// A component with its trailing dots and blanks cut; empty when Windows could not hold it.
std::string cleanName(std::string_view name) {
  std::size_t end = name.find_last_not_of(". ");
  if (end == std::string_view::npos) return {};
  std::string cleaned(name.substr(0, end + 1));
  for (char c : cleaned)
    if (isForbidden(c)) return {};
  return cleaned;
}

// The path split into where it starts and its names, with "." and ".." already applied.
struct ParsedPath {
  fs::path start;
  std::vector<std::string> names;
  bool namesFolder = false;  // no name after the last separator: the path is a folder
  bool valid = true;
};

ParsedPath parse(std::string_view text) {
  ParsedPath parsed;
  if (text.find('\0') != std::string_view::npos) {
    parsed.valid = false;
    return parsed;
  }
  bool fromDrive = false;
  if (text.size() >= 2 && text[1] == ':') {
    auto folder = driveMap().folderFor(text[0]);
    if (!folder) {
      parsed.valid = false;
      return parsed;
    }
    parsed.start = *folder;
    fromDrive = true;
    text.remove_prefix(2);
  } else if (!text.empty() && isSeparator(text.front())) {
    parsed.start = "/";
  } else {
    std::error_code error;
    parsed.start = fs::current_path(error);
    if (error) parsed.valid = false;
  }
  parsed.namesFolder = true;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    std::string_view component = text.substr(pos, end - pos);
    pos = end + 1;
    if (component.empty()) continue;
    parsed.namesFolder = component == "." || component == "..";
    if (component == ".") continue;
    if (component == "..") {
      if (!parsed.names.empty())
        parsed.names.pop_back();
      else if (!fromDrive)
        parsed.start = parsed.start.parent_path();
      continue;
    }
    std::string name = cleanName(component);
    if (name.empty()) parsed.valid = false;
    parsed.names.push_back(std::move(name));
  }
  if (!text.empty() && isSeparator(text.back())) parsed.namesFolder = true;
  return parsed;
}

bool entryExists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

bool isFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The entry of `folder` named `name` without regard to case. The folder's entries are compared by
// their names as the system lists them, without making a path of each.
std::optional<fs::path> findEntry(const fs::path& folder, const std::string& name) {
  fs::path exact = folder / name;
  if (entryExists(exact)) return exact;
  // Capitals sort before small letters, so the name in capitals, where the folder has it, is the
  // first of the names that differ from it only in case: one look-up in place of a listing.
  if (std::string capitals = upperAscii(name); capitals != name) {
    fs::path upper = folder / capitals;
    if (entryExists(upper)) return upper;
  }
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  if (!listing) return std::nullopt;
  std::optional<std::string> best;
  while (const struct dirent* entry = ::readdir(listing.get())) {
    std::string_view candidate(entry->d_name);
    if (candidate == "." || candidate == "..") continue;
    if (equalsIgnoreCase(candidate, name) && (!best || candidate < *best)) best = std::string(candidate);
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

ResolvedPath failure(int error) { return ResolvedPath{{}, error}; }

// Finds the first `count` names of the path as folders and returns the folder reached.
ResolvedPath findFolders(const ParsedPath& parsed, std::size_t count) {
  if (!isFolder(parsed.start)) return failure(sysPathNotFound);
  fs::path current = parsed.start;
  for (std::size_t i = 0; i < count; ++i) {
    auto next = findEntry(current, parsed.names[i]);
    if (!next || !isFolder(*next)) return failure(sysPathNotFound);
    current = std::move(*next);
  }
  return ResolvedPath{current, sysOk};
}

// The path as spelled, when an entry of exactly each given name exists all the way (the entry
// every lookup of a name would find first), and it is a folder where the path names one; one
// look-up in place of one per name.
std::optional<fs::path> exactEntry(const ParsedPath& parsed) {
  fs::path exact = parsed.start;
  for (const std::string& name : parsed.names) exact /= name;
  std::error_code error;
  fs::file_status status = fs::status(exact, error);
  if (error || !fs::exists(status)) return std::nullopt;
  if ((parsed.namesFolder || parsed.names.empty()) && !fs::is_directory(status)) return std::nullopt;
  return exact;
}

ResolvedPath resolve(std::string_view windowsPath, bool forCreate) {
  if (windowsPath.empty()) return failure(sysPathNotFound);
  ParsedPath parsed = parse(windowsPath);
  if (!parsed.valid) return failure(sysPathNotFound);
  if (auto exact = exactEntry(parsed)) return ResolvedPath{std::move(*exact), sysOk};
  if (parsed.namesFolder || parsed.names.empty()) return findFolders(parsed, parsed.names.size());
  ResolvedPath folder = findFolders(parsed, parsed.names.size() - 1);
  if (!folder) return folder;
  const std::string& last = parsed.names.back();
  if (auto entry = findEntry(folder.path, last)) return ResolvedPath{*entry, sysOk};
  if (forCreate) return ResolvedPath{folder.path / last, sysOk};
  return failure(sysFileNotFound);
}

}  // namespace

ResolvedPath resolveExisting(std::string_view windowsPath) { return resolve(windowsPath, false); }

ResolvedPath resolveForCreate(std::string_view windowsPath) { return resolve(windowsPath, true); }

}  // namespace rt

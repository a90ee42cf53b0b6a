#include "suite/tenlor/data_set_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "runtime/sys/ini_file.h"
#include "runtime/sys/text_case.h"
#include "runtime/sys/windows_path.h"
#include "suite/tenlor/tenlor_globals.h"

namespace {

namespace fs = std::filesystem;

// A name that stands for itself inside the folder: no folder part, no drive, nothing that the
// look-up rules would cut or refuse.
bool plainFileName(std::string_view name) {
  if (name.empty() || name.back() == '.' || name.back() == ' ') return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"|?*\\/").find(c) != std::string_view::npos)
      return false;
  }
  return true;
}

// The Linux path that a data-set path names when every name on it is found as it is spelled: an
// absolute path, its separators as "/", "." and ".." applied; else a path no folder has.
fs::path spelledAsGiven(std::string_view dataSetPath) {
  std::string path(dataSetPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  std::string normal = fs::path(path).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

// The outcome of reading a file at a path.
enum class Read { text, notRegular, missing, failed };

// Reads the file as rt::getIni does: a regular file is read whole, its stamp taken as it is
// opened; anything else (a folder, a FIFO) is opened without blocking and never read.
Read readRegularFile(const fs::path& path, std::string& text, rt::FileStamp& stamp) {
  timespec began = rt::FileStamp::readBegins();
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Read::missing : Read::failed;
  struct stat info {};
  Read outcome = Read::text;
  if (::fstat(fd, &info) != 0) {
    outcome = Read::failed;
  } else if (!S_ISREG(info.st_mode)) {
    outcome = Read::notRegular;
  } else {
    stamp = rt::FileStamp(info, began);
    text.clear();
    char buffer[16384];
    while (true) {
      ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) outcome = Read::failed;
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return outcome;
}

}  // namespace

std::string dataSetFile(std::string_view name) {
  // No data-set folder: the host's current folder, named as such (a bare INI name would name the
  // installation folder).
  if (PLUVPath.empty()) return ".\\" + std::string(name);
  std::string path = PLUVPath;
  if (path.back() != '\\' && path.back() != '/') path += '\\';
  return path + std::string(name);
}

void DataSetSettings::beginCall() { call_ = freshView(); }

void DataSetSettings::endCall() { call_.reset(); }

std::string DataSetSettings::get(std::string_view file, std::string_view section, std::string_view key,
                                 std::string_view defaultValue) {
  std::optional<CallView> once;
  if (call_ && call_->dataSetPath != PLUVPath) call_ = freshView();
  CallView& view = call_ ? *call_ : once.emplace(freshView());
  const KeptFile* kept = nullptr;
  switch (find(view, file, kept)) {
    case Found::file: return kept->settings.get(section, key).value_or(std::string(defaultValue));
    case Found::noFile: return std::string(defaultValue);
    case Found::unusual: break;
  }
  return rt::getIni(section, key, defaultValue, dataSetFile(file));
}

DataSetSettings::CallView DataSetSettings::freshView() {
  CallView view;
  view.dataSetPath = PLUVPath;
  if (auto spelled = spelledFolders_.find(PLUVPath); spelled != spelledFolders_.end()) {
    view.folder = spelled->second;
    return view;
  }
  // The folder as the files' own paths find it: the path with a separator and no name after it.
  rt::ResolvedPath folder = rt::resolveExisting(dataSetFile(""));
  if (!folder) return view;
  if (folder.path == spelledAsGiven(PLUVPath)) spelledFolders_.emplace(PLUVPath, folder.path);
  view.folder = std::move(folder.path);
  return view;
}

DataSetSettings::Found DataSetSettings::find(CallView& view, std::string_view file, const KeptFile*& kept) {
  if (!plainFileName(file)) return Found::unusual;
  if (!view.folder) return Found::noFile;
  if (auto known = view.files.find(file); known != view.files.end()) {
    kept = known->second;
    return kept != nullptr ? Found::file : Found::noFile;
  }
  // What the call takes for the name from now on.
  auto take = [&](const KeptFile* found) {
    kept = found;
    view.files.emplace(std::string(file), found);
    return found != nullptr ? Found::file : Found::noFile;
  };
  std::string name(file);
  bool missing = false;
  if (const KeptFile* unchanged = unchangedFile(*view.folder / name, missing)) return take(unchanged);
  std::string text;
  rt::FileStamp stamp;
  Read read = missing ? Read::missing : readRegularFile(*view.folder / name, text, stamp);
  if (read == Read::missing) {
    // Not there as spelled: the entry that differs only in case, if there is one.
    std::optional<std::string> entry = caseInsensitiveEntry(view, file);
    if (view.names == nullptr) {
      spelledFolders_.erase(view.dataSetPath);  // the folder is gone: found afresh from now on
      return Found::unusual;
    }
    if (!entry) return take(nullptr);
    name = std::move(*entry);
    if (const KeptFile* unchanged = unchangedFile(*view.folder / name, missing)) return take(unchanged);
    read = readRegularFile(*view.folder / name, text, stamp);
    if (read == Read::missing) return Found::unusual;
  }
  if (read == Read::failed) return Found::unusual;
  return take(read == Read::text ? &keep((*view.folder / name).string(), std::move(text), stamp) : nullptr);
}

const DataSetSettings::KeptFile* DataSetSettings::unchangedFile(const fs::path& path, bool& missing) const {
  struct stat info {};
  missing = false;
  if (::stat(path.c_str(), &info) != 0) {
    missing = errno == ENOENT;
    return nullptr;
  }
  auto known = kept_.find(path.string());
  return known != kept_.end() && known->second.stamp.provesUnchanged(info) ? &known->second : nullptr;
}

const DataSetSettings::KeptFile& DataSetSettings::keep(const std::string& path, std::string text,
                                                       const rt::FileStamp& stamp) {
  auto [known, added] = kept_.try_emplace(path);
  if (added || known->second.text != text) {
    known->second.settings = rt::IniDocument(text);
    known->second.text = std::move(text);
  }
  known->second.stamp = stamp;
  return known->second;
}

std::optional<std::string> DataSetSettings::caseInsensitiveEntry(CallView& view, std::string_view file) {
  if (view.names == nullptr) view.names = folderNames(*view.folder);
  if (view.names == nullptr) return std::nullopt;
  // As the look-up finds a name: the first entry, in byte order, that differs only in case.
  const std::string* best = nullptr;
  for (const std::string& name : *view.names) {
    if (rt::equalsIgnoreCase(name, file) && (best == nullptr || name < *best)) best = &name;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

const std::vector<std::string>* DataSetSettings::folderNames(const fs::path& folder) {
  timespec began = rt::FileStamp::readBegins();
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return nullptr;
  KeptNames& kept = listed_[folder.string()];
  if (kept.stamp.provesUnchanged(info)) return &kept.names;
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  if (error) {
    listed_.erase(folder.string());
    return nullptr;
  }
  kept = {std::move(names), rt::FileStamp(info, began)};
  return &kept.names;
}

DataSetSettings& dataSetSettings() {
  thread_local DataSetSettings settings;
  return settings;
}

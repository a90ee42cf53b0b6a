#include "reports/tables/drop_log.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "reports/tables/kercf_table.h"
#include "runtime/data/errors.h"
#include "runtime/sys/system_names.h"
#include "runtime/sys/windows_path.h"

namespace reports {
namespace {

constexpr std::string_view kPrefix = "RDFtuGDI.";
constexpr std::string_view kSuffix = ".drops";

// The folder of the company's control table named `table`, empty when it cannot be found.
std::filesystem::path controlFolder(const std::string& table = kercfFileName()) {
  rt::ResolvedPath resolved = rt::resolveExisting(table);
  return resolved ? resolved.path.parent_path() : std::filesystem::path();
}

// The folder opened for reading its entries without touching its access time where the system
// lets this process: each read would otherwise mark the folder's inode changed (the folder changes
// at every commit, with its journal), and the save's next sync would write it out. -1 on failure.
int openFolderUntouched(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOATIME);
  if (fd < 0 && errno == EPERM) fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd;
}

// Every drop file of the folder, a folder found as it is named, in the order of their names.
std::vector<std::filesystem::path> dropFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  int fd = openFolderUntouched(folder);
  DIR* entries = fd < 0 ? nullptr : ::fdopendir(fd);
  if (entries == nullptr) {
    if (fd >= 0) ::close(fd);
    return files;
  }
  while (const dirent* entry = ::readdir(entries)) {
    std::string_view name = entry->d_name;
    if (entry->d_type != DT_DIR && name.starts_with(kPrefix) && name.ends_with(kSuffix)) files.push_back(folder / name);
  }
  ::closedir(entries);
  std::sort(files.begin(), files.end());
  return files;
}

// The whole lines of a file another program may be appending to: a last line without its line
// end is still being written, or was cut short by a stop, and is left out.
std::vector<std::string> wholeLines(const std::filesystem::path& file) {
  std::vector<std::string> whole;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line) && !in.eof()) whole.push_back(line);
  return whole;
}

struct Drop {
  std::int32_t report = 0;
  std::int32_t sysId = 0;
};

// The drops the lines list and never settled, by position.
std::map<std::string, Drop> unsettledDrops(const std::vector<std::string>& lines) {
  std::map<std::string, Drop> drops;
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string mark, position;
    Drop drop;
    if (!(words >> mark)) continue;
    if (mark == "+" && words >> drop.report >> drop.sysId >> position) drops[position] = drop;
    if (mark == "-" && words >> position) drops.erase(position);
  }
  return drops;
}

// Deletes the drop when it is still the record its program added; true when it is gone or was
// never to be deleted, false when it could not be deleted now.
bool removeDrop(rt::Table& controls, const KErcfRecord& record, const std::string& position, const Drop& drop) {
  controls.reget(position);
  if (rt::errorCode() == rt::errRecordNotFound) return true;
  if (rt::errorCode() != 0) return false;
  if (controls.version() != 1 || record.SysID != drop.sysId || record.RDF_SysID != drop.report) return true;
  controls.erase();
  return rt::errorCode() == 0;
}

}  // namespace

void removeDeadDrops() {
  std::filesystem::path folder = controlFolder();
  if (folder.empty()) return;
  KErcfRecord record;
  rt::Table controls(KErcfDecl, record);
  for (const std::filesystem::path& path : dropFiles(folder)) {
    rt::HeldFile file;
    if (file.take(path) != 0) continue;  // its program runs
    if (!controls.isOpen()) controls.open();
    if (!controls.isOpen()) break;  // tried again at the next start
    bool removed = true;
    for (const auto& [position, drop] : unsettledDrops(file.lines())) {
      removed = removeDrop(controls, record, position, drop) && removed;
    }
    if (removed) file.remove();
  }
  rt::clearError();
}

const std::filesystem::path& DropLog::folder() const {
  std::string table = kercfFileName();
  if (folder_.empty() || table != folderOf_) {
    folder_ = controlFolder(table);
    folderOf_ = std::move(table);
  }
  return folder_;
}

bool DropLog::openFile() {
  if (file_.held()) return true;
  const std::filesystem::path& folder = this->folder();
  if (folder.empty()) return false;
  static std::atomic<int> files{0};
  std::string process = std::string(kPrefix) + rt::computerName() + "." + std::to_string(getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    int code = file_.create(folder / (process + std::to_string(++files) + std::string(kSuffix)));
    if (code != rt::errDuplicateKey) return code == 0;
  }
  return false;
}

bool DropLog::dropped(std::int32_t report, std::int32_t sysId, const std::string& position) {
  if (position.empty() || !openFile()) return false;
  if (!file_.append("+ " + std::to_string(report) + " " + std::to_string(sysId) + " " + position)) return false;
  unsaved_.insert(position);
  return true;
}

void DropLog::settled(const std::string& position) {
  if (unsaved_.erase(position) == 0) return;
  if (unsaved_.empty()) {
    file_.remove();
  } else {
    file_.append("- " + position);
  }
}

std::set<std::string> DropLog::othersUnsaved() const {
  std::set<std::string> positions;
  const std::filesystem::path& folder = this->folder();
  if (folder.empty()) return positions;
  for (const std::filesystem::path& path : dropFiles(folder)) {
    if (file_.held() && path == file_.path()) continue;
    for (const auto& [position, drop] : unsettledDrops(wholeLines(path))) positions.insert(position);
  }
  return positions;
}

}  // namespace reports

#include "reports/designer/drop_log.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <sstream>

#include "reports/tables/kercf_table.h"
#include "runtime/data/errors.h"
#include "runtime/sys/directory_listing.h"
#include "runtime/sys/system_names.h"
#include "runtime/sys/windows_path.h"

namespace designer {
namespace {

constexpr std::string_view kSuffix = ".drops";

// The folder of this thread's control table, empty when it cannot be found.
std::filesystem::path controlFolder() {
  rt::ResolvedPath table = rt::resolveExisting(KErcf.name());
  return table ? table.path.parent_path() : std::filesystem::path();
}

struct Drop {
  std::int32_t report = 0;
  std::int32_t sysId = 0;
};

// The drops a file lists and never settled, by position.
std::map<std::string, Drop> unsettledDrops(const rt::HeldFile& file) {
  std::map<std::string, Drop> drops;
  for (const std::string& line : file.lines()) {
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
bool removeDrop(const std::string& position, const Drop& drop) {
  KErcf.reget(position);
  if (rt::errorCode() == rt::errRecordNotFound) return true;
  if (rt::errorCode() != 0) return false;
  if (KErcf.version() != 1 || RCF.SysID != drop.sysId || RCF.RDF_SysID != drop.report) return true;
  KErcf.erase();
  return rt::errorCode() == 0;
}

// Removes the drops of a file whose program has ended, then the file; leaves a file held by a
// running program, and one with a drop it could not remove.
void removeDropsOf(const std::filesystem::path& path) {
  rt::HeldFile file;
  if (file.take(path) != 0) return;
  bool removed = true;
  for (const auto& [position, drop] : unsettledDrops(file)) removed = removeDrop(position, drop) && removed;
  if (removed) file.remove();
}

}  // namespace

void DropLog::removeDeadDrops() {
  std::filesystem::path folder = controlFolder();
  if (folder.empty()) return;
  for (const rt::DirectoryEntry& entry : rt::listDirectory((folder / "RDFtuGDI.*").string())) {
    if (!entry.isFolder && entry.name.ends_with(kSuffix)) removeDropsOf(folder / entry.name);
  }
  rt::clearError();
}

bool DropLog::openFile() {
  if (file_.held()) return true;
  std::filesystem::path folder = controlFolder();
  if (folder.empty()) return false;
  static std::atomic<int> files{0};
  std::string process = "RDFtuGDI." + rt::computerName() + "." + std::to_string(getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    int code = file_.create(folder / (process + std::to_string(++files) + std::string(kSuffix)));
    if (code != rt::errDuplicateKey) return code == 0;
  }
  return false;
}

void DropLog::dropped(std::int32_t report, std::int32_t sysId, const std::string& position) {
  if (position.empty() || !openFile()) return;
  unsaved_.insert(position);
  file_.append("+ " + std::to_string(report) + " " + std::to_string(sysId) + " " + position);
}

void DropLog::settled(const std::string& position) {
  if (unsaved_.erase(position) == 0) return;
  if (unsaved_.empty()) {
    file_.remove();
  } else {
    file_.append("- " + position);
  }
}

}  // namespace designer

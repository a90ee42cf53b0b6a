#include "runtime/data/super_journal_vfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace rt {

namespace {

namespace fs = std::filesystem;

sqlite3_vfs* systemVfs = nullptr;  // the file layer beneath, the system's
sqlite3_vfs lookupVfs{};

// ---- What the file system holds ----

enum class Presence { absent, present, unknown };

Presence presenceOf(const fs::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) return Presence::present;
  return errno == ENOENT || errno == ENOTDIR ? Presence::absent : Presence::unknown;
}

class OpenedFile {
 public:
  explicit OpenedFile(const fs::path& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenedFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  bool isOpen() const { return fd_ >= 0; }
  // True when `size` bytes were read at `offset`.
  bool readAt(void* data, std::size_t size, off_t offset) const {
    return pread(fd_, data, size, offset) == static_cast<ssize_t>(size);
  }
  std::optional<off_t> size() const {
    struct stat status {};
    return fstat(fd_, &status) == 0 ? std::optional<off_t>(status.st_size) : std::nullopt;
  }

 private:
  int fd_;
};

// ---- Super-journals and journals, as SQLite writes them ----

// A super-journal's name is its host file's followed by "-mj" and nine characters.
constexpr std::size_t superSuffixSize = 12;

bool looksLikeSuperJournal(std::string_view name) {
  return name.size() > superSuffixSize && name.compare(name.size() - superSuffixSize, 3, "-mj") == 0;
}

fs::path hostOf(const fs::path& superJournal) {
  std::string name = superJournal.string();
  return name.substr(0, name.size() - superSuffixSize);
}

std::uint32_t bigEndian32(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

// The super-journal a journal that SQLite would play back names at its end, as SQLite reads it:
// "" when it names none (a name whose checksum does not add up is none) or when its first byte is
// zero (the mark of a commit that had not begun writing its file: SQLite never plays it back, and
// the file's next writer writes over it); nothing when the journal cannot be read.
std::optional<std::string> superJournalNamedBy(const fs::path& journal) {
  static constexpr std::array<unsigned char, 8> magic{0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  OpenedFile file(journal);
  auto size = file.isOpen() ? file.size() : std::nullopt;
  if (!size) return std::nullopt;
  if (*size < 16) return std::string();
  std::array<unsigned char, 16> tail{};
  if (!file.readAt(tail.data(), 1, 0)) return std::nullopt;
  if (tail[0] == 0) return std::string();
  if (!file.readAt(tail.data(), tail.size(), *size - 16)) return std::nullopt;
  std::uint32_t length = bigEndian32(tail.data());
  std::uint32_t checksum = bigEndian32(tail.data() + 4);
  if (std::memcmp(tail.data() + 8, magic.data(), magic.size()) != 0 || length == 0 ||
      length > static_cast<std::uint32_t>(systemVfs->mxPathname) || length > *size - 16) {
    return std::string();
  }
  std::string name(length, '\0');
  if (!file.readAt(name.data(), length, *size - 16 - length)) return std::nullopt;
  for (char c : name) checksum -= static_cast<std::uint32_t>(c);
  if (checksum != 0) return std::string();
  return name.substr(0, name.find('\0'));
}

// The journals a super-journal lists; nothing when it cannot be read.
std::optional<std::vector<fs::path>> journalsListedIn(const fs::path& superJournal) {
  OpenedFile file(superJournal);
  auto size = file.isOpen() ? file.size() : std::nullopt;
  if (!size) return std::nullopt;
  std::string contents(static_cast<std::size_t>(*size), '\0');
  if (!file.readAt(contents.data(), contents.size(), 0)) return std::nullopt;
  std::vector<fs::path> listed;
  for (std::size_t at = 0; at < contents.size();) {
    std::size_t end = std::min(contents.find('\0', at), contents.size());
    if (end > at) listed.emplace_back(contents.substr(at, end - at));
    at = end + 1;
  }
  return listed;
}

bool listsJournalNamed(const std::vector<fs::path>& listed, const fs::path& fileName) {
  return std::any_of(listed.begin(), listed.end(), [&](const fs::path& j) { return j.filename() == fileName; });
}

// Where a journal listed by a super-journal found at `found` lies, when it moved along with it: at
// the same place relative to `found` as it was to `named`, the super-journal's named path.
fs::path movedAlong(const fs::path& journal, const fs::path& named, const fs::path& found) {
  return (found.parent_path() / journal.lexically_relative(named.parent_path())).lexically_normal();
}

// The path a super-journal found at `found` was named by: its host's journal, which it lists,
// tells the folder it was made in; without it, it is taken to be where it was made.
fs::path namedPathOf(const fs::path& found, const std::vector<fs::path>& listed) {
  fs::path hostJournal = hostOf(found.filename());
  hostJournal += "-journal";
  for (const auto& journal : listed) {
    if (journal.filename() == hostJournal) return journal.parent_path() / found.filename();
  }
  return found;
}

// ---- Super-journals taken from another place than their named path ----

// Process-wide: SQLite opens and removes a super-journal by its named path after the journal that
// made it look for it has been played back and removed.
class FoundSuperJournals {
 public:
  void remember(const std::string& named, const fs::path& found) {
    std::lock_guard lock(mutex_);
    found_[named] = found;
  }
  std::optional<fs::path> find(const std::string& named) {
    std::lock_guard lock(mutex_);
    auto at = found_.find(named);
    return at == found_.end() ? std::nullopt : std::optional<fs::path>(at->second);
  }
  void forget(const std::string& named) {
    std::lock_guard lock(mutex_);
    found_.erase(named);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, fs::path> found_;
};

FoundSuperJournals& foundSuperJournals() {
  static FoundSuperJournals found;
  return found;
}

// A super-journal open from another place than its named path, while SQLite reads the journals it
// lists (on the thread that opened it, which closes it when done with them).
struct OpenSuperJournal {
  fs::path named;
  fs::path found;
  std::vector<fs::path> listed;

  // Where a listed journal missing at its named path would be; nothing for one it does not list.
  std::optional<fs::path> placeOf(const fs::path& journal) const {
    if (std::find(listed.begin(), listed.end(), journal) == listed.end()) return std::nullopt;
    return movedAlong(journal, named, found);
  }
};

thread_local const OpenSuperJournal* openSuperJournal = nullptr;
// The journal SQLite last opened on this thread as a database's journal: the one it plays back
// when it then asks for the super-journal that journal names.
thread_local std::string lastJournalOpened;

// Whether the super-journal `named`, missing at its path, is there for the journal being played
// back that names it (`journal`): found in the journal's folder, listing a journal of its name.
// Missing there too while the host file is beside the journal or at its named place, the commit
// ended. Anything else cannot be decided, and answers an error.
int lookForSuperJournal(const std::string& named, const fs::path& journal, int* exists) {
  fs::path beside = journal.parent_path() / fs::path(named).filename();
  switch (presenceOf(beside)) {
    case Presence::present: {
      auto listed = journalsListedIn(beside);
      if (!listed || !listsJournalNamed(*listed, journal.filename())) return SQLITE_IOERR_ACCESS;
      foundSuperJournals().remember(named, beside);
      *exists = 1;
      return SQLITE_OK;
    }
    case Presence::unknown: return SQLITE_IOERR_ACCESS;
    case Presence::absent: break;
  }
  fs::path host = hostOf(named);
  if (presenceOf(journal.parent_path() / host.filename()) == Presence::present ||
      presenceOf(host) == Presence::present) {
    *exists = 0;
    return SQLITE_OK;
  }
  return SQLITE_IOERR_ACCESS;
}

// True when a journal that `found` lists, looked for at its named path and where it would have
// moved along, still names it. Also true when that cannot be told.
bool stillNamed(const fs::path& found) {
  auto listed = journalsListedIn(found);
  if (!listed) return true;
  fs::path named = namedPathOf(found, *listed);
  for (const auto& journal : *listed) {
    for (const fs::path& place : {journal, movedAlong(journal, named, found)}) {
      switch (presenceOf(place)) {
        case Presence::absent: continue;
        case Presence::unknown: return true;
        case Presence::present: break;
      }
      auto names = superJournalNamedBy(place);
      if (!names || fs::path(*names).filename() == found.filename()) return true;
    }
  }
  return false;
}

// Removes the super-journals of `database` as a host that no journal names any more. Its caller
// holds the file's write lock, so none of them is a commit's in the making.
void removeSuperJournalsNamedByNone(const fs::path& database) {
  std::string prefix = database.filename().string() + "-mj";
  std::vector<fs::path> left;
  std::error_code error;
  for (fs::directory_iterator entry(database.parent_path(), error), end; !error && entry != end;
       entry.increment(error)) {
    std::string name = entry->path().filename().string();
    if (name.size() == prefix.size() + superSuffixSize - 3 && name.compare(0, prefix.size(), prefix) == 0) {
      left.push_back(entry->path());
    }
  }
  for (const auto& superJournal : left) {
    if (!stillNamed(superJournal)) systemVfs->xDelete(systemVfs, superJournal.c_str(), 0);
  }
}

// ---- The file layer ----

// An open file: the system's, which follows it in the same allocation, and what this layer notes.
struct LookupFile {
  sqlite3_file base;
  sqlite3_file* system;
  std::string openedAs;  // the name the system's file was opened by, when another than SQLite's
  std::string database;  // a database file's name
  bool leftSuperJournalsRemoved = false;
  std::unique_ptr<OpenSuperJournal> superJournal;  // a super-journal taken from its found place
};

LookupFile& lookupOf(sqlite3_file* file) { return *reinterpret_cast<LookupFile*>(file); }
sqlite3_file* systemOf(sqlite3_file* file) { return lookupOf(file).system; }

template <typename Method>
struct Forwarding;
template <typename Result, typename... Args>
struct Forwarding<Result (*sqlite3_io_methods::*)(sqlite3_file*, Args...)> {
  template <Result (*sqlite3_io_methods::*Method)(sqlite3_file*, Args...)>
  static Result call(sqlite3_file* file, Args... args) {
    sqlite3_file* system = systemOf(file);
    return (system->pMethods->*Method)(system, args...);
  }
};
// The system file's method, called on the system file.
template <auto Method>
constexpr auto forwarded = &Forwarding<decltype(Method)>::template call<Method>;

int closeFile(sqlite3_file* file) {
  LookupFile& lookup = lookupOf(file);
  int rc = lookup.system->pMethods->xClose(lookup.system);
  if (lookup.superJournal && openSuperJournal == lookup.superJournal.get()) openSuperJournal = nullptr;
  lookup.~LookupFile();
  return rc;
}

int lockFile(sqlite3_file* file, int level) {
  LookupFile& lookup = lookupOf(file);
  int rc = lookup.system->pMethods->xLock(lookup.system, level);
  if (rc == SQLITE_OK && level >= SQLITE_LOCK_RESERVED && !lookup.database.empty() &&
      !lookup.leftSuperJournalsRemoved) {
    lookup.leftSuperJournalsRemoved = true;
    try {
      removeSuperJournalsNamedByNone(lookup.database);
    } catch (...) {
      // Left for the next writer: a left super-journal takes only its place.
    }
  }
  return rc;
}

constexpr sqlite3_io_methods lookupMethods{
    3,
    closeFile,
    forwarded<&sqlite3_io_methods::xRead>,
    forwarded<&sqlite3_io_methods::xWrite>,
    forwarded<&sqlite3_io_methods::xTruncate>,
    forwarded<&sqlite3_io_methods::xSync>,
    forwarded<&sqlite3_io_methods::xFileSize>,
    lockFile,
    forwarded<&sqlite3_io_methods::xUnlock>,
    forwarded<&sqlite3_io_methods::xCheckReservedLock>,
    forwarded<&sqlite3_io_methods::xFileControl>,
    forwarded<&sqlite3_io_methods::xSectorSize>,
    forwarded<&sqlite3_io_methods::xDeviceCharacteristics>,
    forwarded<&sqlite3_io_methods::xShmMap>,
    forwarded<&sqlite3_io_methods::xShmLock>,
    forwarded<&sqlite3_io_methods::xShmBarrier>,
    forwarded<&sqlite3_io_methods::xShmUnmap>,
    forwarded<&sqlite3_io_methods::xFetch>,
    forwarded<&sqlite3_io_methods::xUnfetch>,
};

// The place a super-journal, or a journal it lists, that SQLite opens by its named path is taken
// from when it is missing there; nothing when it is opened where named.
void takeFromFoundPlace(LookupFile& lookup, const char* name) {
  if (presenceOf(name) != Presence::absent) return;
  if (auto found = foundSuperJournals().find(name)) {
    auto listed = journalsListedIn(*found);
    if (!listed) return;
    lookup.superJournal = std::make_unique<OpenSuperJournal>(OpenSuperJournal{name, *found, std::move(*listed)});
    lookup.openedAs = found->string();
  } else if (openSuperJournal != nullptr) {
    if (auto place = openSuperJournal->placeOf(name)) lookup.openedAs = place->string();
  }
}

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* lookup = new (file) LookupFile{};
  lookup->system = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(LookupFile));
  try {
    if (name != nullptr && (flags & SQLITE_OPEN_SUPER_JOURNAL) != 0) takeFromFoundPlace(*lookup, name);
    if (name != nullptr && (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0) lastJournalOpened = name;
    if (name != nullptr && (flags & SQLITE_OPEN_MAIN_DB) != 0) lookup->database = name;
  } catch (...) {
    lookup->~LookupFile();
    return SQLITE_IOERR_NOMEM;
  }
  // The system's file keeps the name it was opened by; SQLite's names end in two zero bytes.
  if (!lookup->openedAs.empty()) lookup->openedAs.push_back('\0');
  const char* opened = lookup->openedAs.empty() ? name : lookup->openedAs.c_str();
  int rc = systemVfs->xOpen(systemVfs, opened, lookup->system, flags, outFlags);
  if (rc != SQLITE_OK) {
    lookup->~LookupFile();
    file->pMethods = nullptr;
    return rc;
  }
  if (lookup->superJournal) openSuperJournal = lookup->superJournal.get();
  file->pMethods = &lookupMethods;
  return SQLITE_OK;
}

int accessFile(sqlite3_vfs*, const char* name, int flags, int* result) {
  int rc = systemVfs->xAccess(systemVfs, name, flags, result);
  if (rc != SQLITE_OK || *result != 0 || flags != SQLITE_ACCESS_EXISTS) return rc;
  try {
    if (openSuperJournal != nullptr) {
      if (auto place = openSuperJournal->placeOf(name)) {
        Presence presence = presenceOf(*place);
        *result = presence == Presence::present ? 1 : 0;
        return presence == Presence::unknown ? SQLITE_IOERR_ACCESS : SQLITE_OK;
      }
    }
    if (looksLikeSuperJournal(name) && !lastJournalOpened.empty() &&
        superJournalNamedBy(lastJournalOpened) == std::optional<std::string>(name)) {
      return lookForSuperJournal(name, lastJournalOpened, result);
    }
  } catch (...) {
    return SQLITE_IOERR_ACCESS;
  }
  return rc;
}

int deleteFile(sqlite3_vfs*, const char* name, int syncFolder) {
  try {
    if (looksLikeSuperJournal(name) && presenceOf(name) == Presence::absent) {
      if (auto found = foundSuperJournals().find(name)) {
        foundSuperJournals().forget(name);
        return systemVfs->xDelete(systemVfs, found->c_str(), syncFolder);
      }
    }
  } catch (...) {
    return SQLITE_IOERR_DELETE;
  }
  return systemVfs->xDelete(systemVfs, name, syncFolder);
}

}  // namespace

void useSuperJournalLookup() {
  static const bool registered = [] {
    systemVfs = sqlite3_vfs_find(nullptr);
    lookupVfs = *systemVfs;  // the calls that name no file of a table are the system's own
    lookupVfs.szOsFile = static_cast<int>(sizeof(LookupFile)) + systemVfs->szOsFile;
    lookupVfs.pNext = nullptr;
    lookupVfs.zName = "super-journal-lookup";
    lookupVfs.xOpen = openFile;
    lookupVfs.xAccess = accessFile;
    lookupVfs.xDelete = deleteFile;
    return sqlite3_vfs_register(&lookupVfs, 1) == SQLITE_OK;
  }();
  (void)registered;
}

}  // namespace rt

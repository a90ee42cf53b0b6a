#include "runtime/data/kept_connections.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "runtime/data/declaration.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/sqlite_handle.h"

namespace rt {

namespace {

thread_local KeptConnections* keeping = nullptr;  // the thread's outermost scope

// At most this many connections kept, the oldest closed first: a company's tables.
constexpr std::size_t keptAtMost = 128;

// SQLite's lookaside memory of a connection, given back while it is kept and set up again when it
// is taken: its slot size and number of slots, SQLite's own.
constexpr int lookasideSlotBytes = 1200;
constexpr int lookasideSlots = 100;

}  // namespace

struct KeptConnections::Kept {
  // The file at a name and what any write to it changes.
  struct FileState {
    dev_t device;
    ino_t inode;
    off_t size;
    std::int64_t modifiedNs;
    std::int64_t changedNs;

    bool operator==(const FileState&) const = default;
  };
  static std::optional<FileState> stateOf(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return std::nullopt;
    auto ns = [](const timespec& at) { return std::int64_t{at.tv_sec} * 1'000'000'000 + at.tv_nsec; };
    return FileState{status.st_dev, status.st_ino, status.st_size, ns(status.st_mtim), ns(status.st_ctim)};
  }

  // Whether this is the connection on `file`: both are the paths resolved names give, so the same
  // file has the same spelling (compared as text, not name by name).
  bool keeps(const std::filesystem::path& other) const { return file.native() == other.native(); }

  std::filesystem::path file;
  FileState state;
  bool writes;
  bool encrypted;
  std::string owner;
  Database db;
};

KeptConnections::KeptConnections() : outermost_(keeping == nullptr) {
  if (outermost_) keeping = this;
}

KeptConnections::~KeptConnections() {
  if (outermost_) keeping = nullptr;
}

void KeptConnections::keep(const std::filesystem::path& file, bool writes, const TableDecl& decl, const ShareLock& mode,
                           Database& db) {
  if (keeping == nullptr || !db || db.inTransaction()) return;
  // The file at the name now is the mode's: one put in its place later differs from this state.
  std::optional<Kept::FileState> state = Kept::stateOf(file);
  if (!state || !mode.guards(state->device, state->inode)) return;
  letGo(file);
  auto& kept = keeping->kept_;
  if (kept.size() >= keptAtMost) kept.erase(kept.begin());
  db.onLockWait({});  // the closed table goes; nothing runs on the connection until it is taken
  sqlite3_db_release_memory(db.get());
  // SQLite refuses while some lookaside memory is in use; the connection then keeps it all.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_LOOKASIDE, nullptr, 0, 0);
  kept.push_back(
      std::make_unique<Kept>(Kept{file, *state, writes, decl.encrypted, std::string(decl.owner), std::move(db)}));
}

bool KeptConnections::take(const std::filesystem::path& file, bool writes, const TableDecl& decl, Database& db) {
  if (keeping == nullptr) return false;
  auto& kept = keeping->kept_;
  auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) { return entry->keeps(file); });
  if (found == kept.end()) return false;
  std::unique_ptr<Kept> entry = std::move(*found);
  kept.erase(found);
  if (entry->writes != writes || entry->encrypted != decl.encrypted || entry->owner != decl.owner ||
      Kept::stateOf(file) != entry->state)
    return false;
  db = std::move(entry->db);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_LOOKASIDE, nullptr, lookasideSlotBytes, lookasideSlots);
  return true;
}

void KeptConnections::letGo(const std::filesystem::path& file) {
  if (keeping == nullptr) return;
  std::erase_if(keeping->kept_, [&](const auto& entry) { return entry->keeps(file); });
}

}  // namespace rt

/*
 * Keeps a per-thread list of empty work files built early, each with its open connection, until a
 * matching create takes one or the scope ends. make() has a Table build the file, the table layer
 * passes it to keep(), and take() later moves it into place. A file's identity, noted in keep(),
 * decides at each later step whether the path still leads to the file that was made.
 */
#include "runtime/data/work_files_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "runtime/data/declaration.h"
#include "runtime/data/held_work_files.h"
#include "runtime/data/sqlite_handle.h"
#include "runtime/data/table.h"
#include "runtime/sys/file_identity.h"

namespace rt {

namespace {

thread_local WorkFilesAhead* making = nullptr;  // the thread's outermost scope

}  // namespace

struct WorkFilesAhead::Made {
  const TableDecl* decl;
  std::filesystem::path target;
  std::filesystem::path file;
  FileIdentity identity;
  Database db;

  // Closes the connection, then removes the file when it is still the one made, and lets go of it.
  void discard() {
    db.close();
    std::error_code ignored;
    // A file that now stands under this name but is a different one is left alone; the hold is
    // released either way.
    if (identityOf(file) == identity) std::filesystem::remove(file, ignored);
    HeldWorkFiles::letGo(identity);
  }
};

WorkFilesAhead::WorkFilesAhead() : outermost_(making == nullptr) {
  // An inner scope leaves the pointer alone, so its files join the outer list and its destructor
  // discards nothing.
  if (outermost_) making = this;
}

WorkFilesAhead::~WorkFilesAhead() {
  if (!outermost_) return;
  making = nullptr;
  for (const std::unique_ptr<Made>& made : made_) made->discard();
}

void WorkFilesAhead::make(const TableDecl& decl, std::string_view name) {
  if (making == nullptr) return;
  // The table needs a record buffer to exist; this one is declared first so that it outlives the
  // table.
  std::vector<std::byte> record(decl.layout->size);
  Table table(decl, record.data(), record.size());
  table.useAsWorkFile();
  table.createAhead(name);
}

void WorkFilesAhead::keep(const TableDecl& decl, const std::filesystem::path& target, const std::filesystem::path& file,
                          Database db) {
  auto made = std::make_unique<Made>(Made{&decl, target, file, identityOf(file), std::move(db)});
  if (making == nullptr || made->identity == FileIdentity{}) {
    made->discard();
    return;
  }
  making->made_.push_back(std::move(made));
}

bool WorkFilesAhead::take(const TableDecl& decl, const std::filesystem::path& target, const std::filesystem::path& to,
                          Database& db) {
  if (making == nullptr) return false;
  auto& made = making->made_;
  // The declaration is matched by address and the target by its exact path text, so another
  // spelling of the same path finds nothing.
  auto found = std::find_if(made.begin(), made.end(), [&](const std::unique_ptr<Made>& m) {
    return m->decl == &decl && m->target.native() == target.native();
  });
  if (found == made.end()) return false;
  // Leaves the list before the move, so no second create can get it and the scope's end does not
  // discard it.
  std::unique_ptr<Made> taken = std::move(*found);
  made.erase(found);
  std::error_code moved;
  if (identityOf(taken->file) == taken->identity) std::filesystem::rename(taken->file, to, moved);
  // Checking what now stands at the destination covers a skipped rename as well as a failed one,
  // so the error code needs no look.
  if (identityOf(to) != taken->identity) {
    taken->discard();
    return false;
  }
  db = std::move(taken->db);
  return true;
}

std::filesystem::path WorkFilesAhead::fileFor(const TableDecl& decl, const std::filesystem::path& target) {
  std::filesystem::path file = target;
  file += "." + std::to_string(::getpid()) + "." + std::string(decl.label) + ".ahead";
  return file;
}

}  // namespace rt

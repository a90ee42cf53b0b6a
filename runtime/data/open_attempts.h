// A table file tried under one declaration after another (a check trying each record layout the
// file may have been written in), opened once for all of them.
//
// While an OpenAttempts lives on a thread, an open of a table file on that thread that is refused
// because the file has another record layout or other keys (47, 46) leaves the file's connection
// open and its mode held, in the scope's keeping, instead of closing it. The thread's next open
// takes that connection over when it opens the same file in the same mode, keyed as the first
// declaration keyed it: the file's stored schema is read once for every declaration tried. Any
// other open of the thread first lets the kept file go, and so does the end of the scope; outside
// a scope a refused open holds nothing. A scope within another is the outer one's.
#pragma once

#include <filesystem>
#include <memory>

namespace rt {

class Database;
class ShareLock;
struct TableDecl;

class OpenAttempts {
 public:
  OpenAttempts();
  ~OpenAttempts();
  OpenAttempts(const OpenAttempts&) = delete;
  OpenAttempts& operator=(const OpenAttempts&) = delete;

  // For the table layer. Moves the refused open's connection and mode on `file` into the thread's
  // scope, if there is one; else leaves them where they are.
  static void keep(const std::filesystem::path& file, int mode, const TableDecl& decl, ShareLock& lock, Database& db);
  // Moves the kept connection and mode into `lock` and `db` when they are those of `file` in
  // `mode`, keyed as `decl` keys, and answers true; else lets any kept file go and answers false.
  static bool take(const std::filesystem::path& file, int mode, const TableDecl& decl, ShareLock& lock, Database& db);

 private:
  struct Kept;
  bool outermost_;
  std::unique_ptr<Kept> kept_;
};

}  // namespace rt

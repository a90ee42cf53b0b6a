// Table files opened again and again on one thread (a conversion checks every table of a company,
// then opens each again to convert it), each file's stored schema read once.
//
// While a KeptConnections lives on a thread, a table of that thread that closes leaves its file's
// connection open in the scope's keeping, the pages of its cache and its lookaside memory given
// back (SQLite allocates cached pages one by one, so nothing of them stays with it): idle, it
// holds no lock and no mode, and other openers, in this process and in others, open,
// write, replace and remove the file as if it were closed. The thread's next open of the same
// file takes the connection over, after taking its own mode, when it opens for writing as the
// closed table did, keyed as its declaration keys, and the file at the name is still the one kept
// and unchanged since (same file, size and times). Otherwise the open makes a connection of its
// own, as outside a scope, and the kept one closes. SQLite itself checks, at every read, that the
// file is as its connection last read it.
//
// Not kept: a work file's connection, one with other files attached, one that closed in a
// transaction. A file taken alone to be copied over, moved or removed (table_files.h) first lets
// go of its kept connection, so that a removed file's space is given back at once. The scope's
// end closes what it keeps; a scope within another is the outer one's.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

namespace rt {

class Database;
class ShareLock;
struct TableDecl;

class KeptConnections {
 public:
  KeptConnections();
  ~KeptConnections();
  KeptConnections(const KeptConnections&) = delete;
  KeptConnections& operator=(const KeptConnections&) = delete;

  // For the table layer. Moves a closing table's connection on `file` into the thread's scope, if
  // there is one and the file at the name is still the one the table's `mode` was taken on (that
  // its connection is on); else leaves it where it is.
  static void keep(const std::filesystem::path& file, bool writes, const TableDecl& decl, const ShareLock& mode,
                   Database& db);
  // Moves the connection kept on `file` into `db` when it serves this open (see above), and
  // answers true; else closes any kept on `file` and answers false.
  static bool take(const std::filesystem::path& file, bool writes, const TableDecl& decl, Database& db);
  // Closes the connection kept on `file`, if any.
  static void letGo(const std::filesystem::path& file);

 private:
  struct Kept;
  bool outermost_;
  std::vector<std::unique_ptr<Kept>> kept_;  // oldest first
};

}  // namespace rt

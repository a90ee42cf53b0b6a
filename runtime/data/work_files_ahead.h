// Empty work files made ahead. A converter fills each table's work file under one name and moves
// it over the table's file, one table after the other; building the empty file (its records table,
// key indexes, marks and settings) is a good part of a small table's conversion. Made ahead, while
// the program would otherwise wait (the converter: while its checks wait for the keys of encrypted
// files), that part leaves the conversions.
//
// While a WorkFilesAhead lives on a thread, make() builds now the empty file that a create() of the
// declaration as a work file named `name` would build (Table::useAsWorkFile), under a name of its
// own beside it ("<name>.<process>.<label>.ahead"), and keeps its connection. The thread's create
// of that declaration as a work file at that name then moves the file into place and goes on on its
// connection instead of building it: the same schema, marks and settings, and for an encrypted
// declaration a key of fresh salt of its own. A file made ahead that was removed or replaced since
// is not taken; the create builds its file as without one.
//
// Its maker holds each file made ahead from its making on (held_work_files.h), and a create that
// takes it goes on holding it. The scope's end closes and removes the files no create took. A
// process killed before leaves them for removeLeftovers (table_files.h), which removes them once
// nobody holds them. A scope within another is the outer one's.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace rt {

class Database;
struct TableDecl;

class WorkFilesAhead {
 public:
  WorkFilesAhead();
  ~WorkFilesAhead();
  WorkFilesAhead(const WorkFilesAhead&) = delete;
  WorkFilesAhead& operator=(const WorkFilesAhead&) = delete;

  // Makes the work file ahead in the thread's scope; outside one it does nothing. Nothing is
  // reported and the error state stays as it was: a file that could not be made ahead (a full
  // disk, a folder not there) is built, or refused, by its create.
  static void make(const TableDecl& decl, std::string_view name);

  // For the table layer. Keeps the connection `db` on `file`, the work file made ahead for a create
  // of `decl` at `target` (the path its name resolves to); outside a scope it closes and the file
  // goes.
  static void keep(const TableDecl& decl, const std::filesystem::path& target, const std::filesystem::path& file,
                   Database db);
  // Moves the file made ahead for a create of `decl` at `target` to `to` and its connection into
  // `db`, and answers true; false when none is kept or it is not the file made (then it goes).
  static bool take(const TableDecl& decl, const std::filesystem::path& target, const std::filesystem::path& to,
                   Database& db);

  // The name a work file made ahead has beside `target`: "<target>.<process>.<label>.ahead".
  static std::filesystem::path fileFor(const TableDecl& decl, const std::filesystem::path& target);

 private:
  struct Made;
  bool outermost_;
  std::vector<std::unique_ptr<Made>> made_;
};

}  // namespace rt

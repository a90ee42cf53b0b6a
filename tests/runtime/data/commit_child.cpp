// Another station for the tests of one commit over several tables (table_commit_test.cpp), run as
// a program of its own so that the preloaded file_write_shim can kill it or fill its disk before
// a numbered file write:
//
//   commit_child <tables> once   one transaction over the tables; exits 0 when its commit
//                                succeeded, 20 when the commit failed, 10 when the logout or a
//                                write failed, 1 when a table did not open
//   commit_child <tables> loop   transactions until it is ended; after each commit its generation
//                                goes to standard output as a line
//
// <tables> names the tables of commit_tables.h in order, a letter each: "p" plain, "e" encrypted,
// "g" plain in the folder "guests" ("pep": three tables, the second encrypted). Each transaction raises record 1's
// generation in every table and adds a record named after it.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "runtime/data/transaction.h"
#include "tests/runtime/data/commit_tables.h"

namespace {

struct Station {
  fixture::GenerationRecord record{};
  rt::Table table;
  Station(int n, char kind) : table(fixture::commitTableDecl(n, kind), record) {}
};

// One transaction: 0, or the exit code of its failure.
int commitNext(std::vector<std::unique_ptr<Station>>& stations, int& generation) {
  Station& first = *stations.front();
  first.record.ID = 1;
  first.table.get(fixture::GEN_K_ID);
  if (rt::errorCode() != 0) return 10;
  generation = first.record.GENERATION + 1;
  switch (stations.size()) {
    case 2: rt::logout(5, {&stations[0]->table, &stations[1]->table}); break;
    default: rt::logout(5, {&stations[0]->table, &stations[1]->table, &stations[2]->table}); break;
  }
  if (rt::errorCode() != 0) return 10;
  for (auto& station : stations) {
    station->record.ID = 1;
    station->table.get(fixture::GEN_K_ID);
    if (rt::errorCode() != 0) return 10;
    station->record.GENERATION = generation;
    station->table.put();
    if (rt::errorCode() != 0) return 10;
    station->record.ID = 1000 + generation;
    station->record.FILL = "generation " + std::to_string(generation);
    station->table.add();
    if (rt::errorCode() != 0) return 10;
  }
  rt::commit();
  return rt::errorCode() == 0 ? 0 : 20;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::string tables = argv[1];
  std::vector<std::unique_ptr<Station>> stations;
  for (std::size_t n = 0; n < tables.size(); ++n) {
    stations.push_back(std::make_unique<Station>(static_cast<int>(n), tables[n]));
    stations.back()->table.open();
    if (rt::errorCode() != 0) return 1;
  }
  int generation = 0;
  if (std::string(argv[2]) == "once") return commitNext(stations, generation);
  for (;;) {
    if (int failed = commitNext(stations, generation); failed != 0) return failed;
    std::string line = std::to_string(generation) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 3;
  }
}

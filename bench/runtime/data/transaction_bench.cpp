// Transactions and read spans beside other stations, each as a ratio of times measured in the
// same run (tools/run-benches):
// - "SpanReaderWriters": two other stations (processes) each putting 150 short records while this
//   process scans the 2,000-record table under a read span, against the same puts while it scans
//   without one; the ratio of their times is the inverse of the ratio of the writers' rates;
// - "TwoTableCommit": 200 transactions over two tables (one commit over both files, with its
//   super-journal), each putting a record in both, against the 400 one-table transactions that
//   commit the same puts table by table.
#include <sys/mman.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>

#include "bench/alternated_rounds.h"
#include "runtime/data/errors.h"
#include "runtime/data/read_span.h"
#include "runtime/data/table.h"
#include "runtime/data/transaction.h"
#include "tests/runtime/data/commit_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int kRecords = 2000;
constexpr int kPutsPerWriter = 150;
constexpr int kTransactions = 200;

const rt::TableDecl& decl(int n) { return fixture::commitTableDecl(n, false); }

void makeTable(int n) {
  fixture::GenerationRecord record{};
  rt::Table table(decl(n), record);
  table.create();
  table.open();
  table.stream();
  for (int id = 1; id <= kRecords; ++id) {
    record.ID = id;
    record.FILL = "record " + std::to_string(id);
    table.add();
  }
  table.flush();
}

struct Writers {
  std::atomic<int> started, finished;
};

// Two writers' puts while this process scans table 0, with or without a span.
bench::Took writersBesideReader(bool span) {
  void* shared = mmap(nullptr, sizeof(Writers), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  Writers& writers = *new (shared) Writers{};
  auto writer = [&writers](int id) {
    return [&writers, id](const std::function<void()>& ready) {
      fixture::GenerationRecord record{};
      rt::Table table(decl(0), record);
      table.open();
      ready();
      ++writers.started;
      int failed = 0;
      for (int i = 0; i < kPutsPerWriter && failed == 0; ++i) {
        record.ID = id;
        table.get(fixture::GEN_K_ID);
        record.GENERATION = i;
        if (rt::errorCode() == 0) table.put();
        failed = rt::errorCode();
      }
      ++writers.finished;
      return failed;
    };
  };
  fixture::GenerationRecord record{};
  rt::Table table(decl(0), record);
  table.open();
  fixture::ChildProcess first(writer(10)), second(writer(20));
  first.waitReady();
  second.waitReady();
  std::optional<rt::ReadSpan> reads;
  if (span) reads.emplace(std::initializer_list<rt::Table*>{&table});
  bench::Took took = bench::timed([&] {
    first.release();
    second.release();
    while (writers.started < 2) table.next();
    while (writers.finished < 2) {
      table.next();
      if (rt::errorCode() != 0) table.set(fixture::GEN_K_ID);
    }
  });
  if (first.wait() != 0 || second.wait() != 0) std::fprintf(stderr, "a writer failed\n");
  munmap(shared, sizeof(Writers));
  return took;
}

bench::Took commits(bool together) {
  fixture::GenerationRecord a{}, b{};
  rt::Table first(decl(0), a), second(decl(1), b);
  first.open();
  second.open();
  auto put = [](rt::Table& table, fixture::GenerationRecord& record, int i) {
    record.ID = 1 + i % kRecords;
    table.get(fixture::GEN_K_ID);
    record.GENERATION = i;
    table.put();
  };
  return bench::timed([&] {
    for (int i = 0; i < kTransactions; ++i) {
      if (together) {
        rt::logout(5, {&first, &second});
        put(first, a, i);
        put(second, b, i);
        rt::commit();
      } else {
        for (auto [table, record] : {std::pair{&first, &a}, std::pair{&second, &b}}) {
          rt::logout(5, {table});
          put(*table, *record, i);
          rt::commit();
        }
      }
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  fixture::ScratchFolder folder;
  makeTable(0);
  makeTable(1);
  bench::compare(
      "SpanReaderWriters",
      {.work = "2 writers x 150 puts beside a span reader",
       .limit = "the same beside a reader without a span",
       .target = {2}},
      [] { return writersBesideReader(true); }, [] { return writersBesideReader(false); });
  bench::compare(
      "TwoTableCommit",
      {.work = "200 transactions over 2 tables, one commit each",
       .limit = "the 400 one-table transactions they replace",
       .target = {}},
      [] { return commits(true); }, [] { return commits(false); });
  return bench::runAll(argc, argv);
}

#include "runtime/data/read_span.h"

#include <algorithm>
#include <thread>

#include "runtime/data/errors.h"

namespace rt {

namespace {

// The held reads of this thread's spans.
struct HeldReads {
  std::vector<Table*> tables;                       // the spans' tables, once per span
  std::vector<std::chrono::milliseconds> renewals;  // one per span
  bool held = false;
  std::chrono::steady_clock::time_point since;
  std::chrono::steady_clock::time_point waitersChecked;
};

HeldReads& heldReads() {
  thread_local HeldReads reads;
  return reads;
}

// How often a run-time call looks whether another opener waits to write: a look is a system call.
constexpr std::chrono::milliseconds waiterCheckInterval{1};

}  // namespace

ReadSpan::ReadSpan(std::initializer_list<Table*> tables, std::chrono::milliseconds renewal)
    : tables_(tables), renewal_(renewal) {
  releaseHeldReads();  // the next read begins the held reads of every span together, this one's too
  HeldReads& reads = heldReads();
  for (Table* table : tables_) {
    ++table->readsKept_;
    reads.tables.push_back(table);
  }
  reads.renewals.push_back(renewal);
}

ReadSpan::~ReadSpan() {
  HeldReads& reads = heldReads();
  for (Table* table : tables_) {
    if (--table->readsKept_ == 0) table->endHeldRead();
    reads.tables.erase(std::find(reads.tables.begin(), reads.tables.end(), table));
  }
  reads.renewals.erase(std::find(reads.renewals.begin(), reads.renewals.end(), renewal_));
  if (reads.renewals.empty()) reads.held = false;
}

void ReadSpan::holdReads() {
  HeldReads& reads = heldReads();
  if (reads.held) return;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs);
  for (;;) {
    bool taken = std::all_of(reads.tables.begin(), reads.tables.end(),
                             [](Table* table) { return table->readsKept_ == 0 || table->beginHeldRead(); });
    if (taken) break;
    // A writer holds one of the files: nothing stays held while this thread waits for it.
    releaseHeldReads();
    if (std::chrono::steady_clock::now() >= deadline) throw StorageError{errLocked};
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  reads.held = true;
  reads.since = reads.waitersChecked = std::chrono::steady_clock::now();
}

void releaseHeldReads() noexcept {
  HeldReads& reads = heldReads();
  for (Table* table : reads.tables) table->endHeldRead();
  reads.held = false;
}

void releaseDueReads() noexcept {
  HeldReads& reads = heldReads();
  if (!reads.held) return;
  auto now = std::chrono::steady_clock::now();
  bool due = now - reads.since >= *std::min_element(reads.renewals.begin(), reads.renewals.end());
  if (!due && now - reads.waitersChecked >= waiterCheckInterval) {
    reads.waitersChecked = now;
    due = std::any_of(reads.tables.begin(), reads.tables.end(),
                      [](Table* table) { return table->readHeld_ && table->lock_.othersWaiting(); });
  }
  if (due) releaseHeldReads();
}

}  // namespace rt

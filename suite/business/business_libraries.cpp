/*
 * Starts and stops the outside libraries in one fixed order and records each step in a journal
 * shared by the whole process. Five of them have real initialisers and shutdowns that are called
 * here; the other four only leave their journal entries, at their place in the order.
 */
#include "suite/business/business_libraries.h"

#include <mutex>

#include "suite/business/corvel.h"
#include "suite/business/feldamo.h"
#include "suite/business/minta.h"
#include "suite/business/mintautil.h"
#include "suite/business/wexbra.h"

namespace business {

namespace {

std::mutex journalLock;
std::vector<std::string> journal;

// Locks for one entry only, so entries of threads running at the same time may interleave.
void note(std::string entry) {
  std::lock_guard hold(journalLock);
  journal.push_back(std::move(entry));
}

// A library that is only started and stopped.
void start(const char* library, ErrorClass* errors, INIClass* ini) {
  // The suffix appears only if both managers are null; with just one missing the entry is plain.
  note(std::string(library) + ":INIT" + (errors == nullptr && ini == nullptr ? "(null)" : ""));
}
void stop(const char* library) { note(std::string(library) + ":KILL"); }

}  // namespace

// Each entry is written after its library's call returns, so an entry means that the call was
// completed.
void initAll(ErrorClass* errors, INIClass* ini) {
  corvel::INIT(errors, ini);
  start("CORVEL", errors, ini);
  minta::INIT(errors, ini);
  start("MINTA", errors, ini);
  mintautil::INIT(errors, ini);
  start("MINTAUTIL", errors, ini);
  for (const char* library : {"PRAVIS", "TENLOR"}) start(library, errors, ini);
  wexbra::INIT(errors, ini);
  start("WEXBRA", errors, ini);
  for (const char* library : {"CAMBRIL", "ORSTEN"}) start(library, errors, ini);
  feldamo::INIT(errors, ini);
  start("FELDAMO", errors, ini);
}

// Runs in the same order as the start, not in reverse.
void killAll() {
  corvel::KILL();
  stop("CORVEL");
  minta::KILL();
  stop("MINTA");
  mintautil::KILL();
  stop("MINTAUTIL");
  for (const char* library : {"PRAVIS", "TENLOR"}) stop(library);
  wexbra::KILL();
  stop("WEXBRA");
  for (const char* library : {"CAMBRIL", "ORSTEN"}) stop(library);
  feldamo::KILL();
  stop("FELDAMO");
}

// Returns a copy made under the lock, so the caller can read it while other threads add entries.
std::vector<std::string> libraryJournal() {
  std::lock_guard hold(journalLock);
  return journal;
}

}  // namespace business

/*
 * Loads libpq at the first call of pq() and fills a table of function pointers from it. The
 * outcome, good or bad, is kept in one static object: later calls return the same table or throw
 * the same failure without trying again.
 */
#include "runtime/data/pq_library.h"

#include <dlfcn.h>

#include <string>

#include "runtime/data/errors.h"
#include "runtime/data/storage_error.h"

namespace rt {
namespace {

constexpr const char* kLibpq = "libpq.so.5";

// libpq's functions, or the loader's text of why they are not there.
struct Loaded {
  PqLibrary functions{};
  std::string failure;
};

// The pointer's type comes from the PqLibrary member passed in, so the cast follows libpq's own
// header. Only the first missing name is recorded, and one is enough to make pq() throw.
template <class Function>
void find(void* library, const char* name, Function& function, std::string& failure) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (function == nullptr && failure.empty()) failure = std::string(kLibpq) + " has no " + name;
}

Loaded load() {
  Loaded loaded;
  // RTLD_NOW resolves the library's undefined functions here, so a broken installation fails at
  // this call and not in the middle of a query; RTLD_LOCAL keeps its symbols from resolving those
  // of libraries loaded later.
  void* library = dlopen(kLibpq, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    loaded.failure = why != nullptr ? why : std::string(kLibpq) + " cannot be loaded";
    return loaded;
  }
  PqLibrary& f = loaded.functions;
  std::string& failure = loaded.failure;
  // Each member of PqLibrary needs its line here: one left out would stay null with no failure
  // recorded, and crash when called.
  find(library, "PQconnectdbParams", f.connectdbParams, failure);
  find(library, "PQstatus", f.status, failure);
  find(library, "PQerrorMessage", f.errorMessage, failure);
  find(library, "PQsetNoticeProcessor", f.setNoticeProcessor, failure);
  find(library, "PQfinish", f.finish, failure);
  find(library, "PQtransactionStatus", f.transactionStatus, failure);
  find(library, "PQexec", f.exec, failure);
  find(library, "PQexecParams", f.execParams, failure);
  find(library, "PQprepare", f.prepare, failure);
  find(library, "PQexecPrepared", f.execPrepared, failure);
  find(library, "PQresultStatus", f.resultStatus, failure);
  find(library, "PQresultErrorField", f.resultErrorField, failure);
  find(library, "PQresultErrorMessage", f.resultErrorMessage, failure);
  find(library, "PQntuples", f.ntuples, failure);
  find(library, "PQgetvalue", f.getvalue, failure);
  find(library, "PQgetlength", f.getlength, failure);
  find(library, "PQcmdTuples", f.cmdTuples, failure);
  find(library, "PQclear", f.clear, failure);
  find(library, "PQcmdStatus", f.cmdStatus, failure);
  find(library, "PQnfields", f.nfields, failure);
  find(library, "PQgetisnull", f.getisnull, failure);
  find(library, "PQescapeLiteral", f.escapeLiteral, failure);
  find(library, "PQencryptPasswordConn", f.encryptPasswordConn, failure);
  find(library, "PQfreemem", f.freemem, failure);
  find(library, "PQbackendPID", f.backendPid, failure);
  return loaded;
}

}  // namespace

const PqLibrary& pq() {
  // load() reports failure in its result instead of throwing, because a static whose initializer
  // throws is initialized again at the next call.
  static const Loaded loaded = load();  // the library stays loaded for the process
  if (!loaded.failure.empty()) throw StorageError{errFileNotFound, 0, loaded.failure};
  return loaded.functions;
}

}  // namespace rt

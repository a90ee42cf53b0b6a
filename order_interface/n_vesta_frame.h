// The frame every export of the order interface library shares: the one-time initialisation and
// shutdown, the per-call set-up `InitNVesta` and tear-down `UnInitNVesta`, the user check
// `Internal_FunctionAvailable` and the three result texts.
//
// Everything a call sets up is the calling thread's own: the data-set folder, the owner of the SQL
// tables (the connection), the user name and the configuration. Calls of several host threads,
// on the same or on different data sets, so never see each other's. Only the first-call
// initialisation of CORVEL is shared, under the set-up lock.
#pragma once

#include <string>
#include <string_view>

#include "runtime/data/sql_server.h"
#include "suite/business/library_managers.h"
#include "suite/tenlor/text_block.h"
#include "suite/tenlor/xml_document.h"

namespace n_vesta {

// `N_VESTA:INIT`: once per process; the managers go to the nine libraries as given.
void NVestaInit(ErrorClass* errors, INIClass* ini);
// `N_VESTA:KILL`: once per process; a later INIT does nothing.
void NVestaKill();

// The set-up opens POSCONFIG for the thread's data set; the tear-down leaves it open for the
// thread's next call, whose set-up opens it afresh only for another data set.
void InitNVesta(std::string_view pluvPath, std::string_view user);
void UnInitNVesta();
// False only for the user name "**UNKNOWN**" (trailing blanks ignored, letter case counts).
bool Internal_FunctionAvailable(std::string_view functionName, std::string_view user);
// Clears the first-call flag, so that the next set-up runs CORVEL's INITPLUV again.
void clearFirstCallFlag();

// A result list of one result: success 1 and the text; success 0 and the text without trailing
// blanks; success 0 and "Function Not available To User.".
std::string CreatePayload(std::string_view text);
// CreatePayload of the document formatted; without a second pass over it when it was written
// asMessage.
std::string CreatePayload(const XMLDocumentClass& document);
// CreatePayload of a document written asMessage, in the document's own block (taken from it),
// for an answer the C interface hands to its host as it stands.
TextBlock payloadBlock(XMLDocumentClass& document);
std::string GetErrorXML(std::string_view text);
std::string GetFunctionNotAvailableXML();
// GetErrorXML of the thread's last failure (errors.h): the server's own message where there is one
// ("42501: ERROR:  permission denied for table county"), else the run-time's text.
std::string GetLastErrorXML();

// A REAL as the documents write it: plain decimal, up to 15 significant digits ("12.5", "0").
std::string realText(double value);

// Runs `work`, which does its whole work in one database transaction, once more when that
// transaction failed only because a statement kept prepared on the connection had been outdated
// by a change of its table (a column's type): the kept statements are dropped first, and the
// second run prepares them afresh. The transaction rolled back everything of the first run;
// `work` starts from nothing each time and leaves nothing outside the database before it commits.
template <class Work>
auto retriedAfterTableChange(Work&& work) {
  auto answer = work();
  if (!rt::keptSqlStatementOutdated()) return answer;
  rt::dropKeptSqlStatements();
  return work();
}

// Runs `work`, which answers whether every write of it succeeded, in one database transaction,
// committed when it did: the commit's outcome, rolledBack when `work` failed. `work` starts from
// nothing each time (retriedAfterTableChange may run it twice).
template <class Work>
rt::SqlCommit inOneTransaction(Work&& work) {
  return retriedAfterTableChange([&] {
    rt::SqlTransaction transaction;
    if (!transaction.active() || !work()) return rt::SqlCommit::rolledBack;
    return transaction.commit();
  });
}

// The frame of an export with set-up and tear-down: runs `work` between them (after the user
// check when `functionName` is given; a refused user gets GetFunctionNotAvailableXML), answering
// what `work` answers (a text, or a TextBlock). Tear-down
// runs however the work, or the set-up itself, ends.
template <class Work>
auto withSetUp(std::string_view pluvPath, std::string_view user, std::string_view functionName, Work&& work)
    -> decltype(work()) {
  struct TearDown {
    ~TearDown() { UnInitNVesta(); }
  };
  TearDown tearDown;
  InitNVesta(pluvPath, user);
  if (!functionName.empty() && !Internal_FunctionAvailable(functionName, user)) {
    return decltype(work())(GetFunctionNotAvailableXML());
  }
  return work();
}

}  // namespace n_vesta

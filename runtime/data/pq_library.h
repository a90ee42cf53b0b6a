// Internal to runtime/data: the functions of libpq the SQL database kind calls, with libpq loaded
// the first time one is wanted. A program that never reaches a PostgreSQL database so never loads
// libpq, nor the two dozen libraries it needs in turn (Kerberos, LDAP, TLS), each of which would
// cost every start of every program of the tool set.
//
// pq() is safe from any thread; it throws StorageError 2 ("File Not Found", with the loader's
// text) when libpq cannot be loaded, as for a database that cannot be reached.
#pragma once

#include <libpq-fe.h>

namespace rt {

struct PqLibrary {
  decltype(&::PQconnectdbParams) connectdbParams;
  decltype(&::PQstatus) status;
  decltype(&::PQerrorMessage) errorMessage;
  decltype(&::PQsetNoticeProcessor) setNoticeProcessor;
  decltype(&::PQfinish) finish;
  decltype(&::PQtransactionStatus) transactionStatus;
  decltype(&::PQexec) exec;
  decltype(&::PQexecParams) execParams;
  decltype(&::PQprepare) prepare;
  decltype(&::PQexecPrepared) execPrepared;
  decltype(&::PQresultStatus) resultStatus;
  decltype(&::PQresultErrorField) resultErrorField;
  decltype(&::PQresultErrorMessage) resultErrorMessage;
  decltype(&::PQntuples) ntuples;
  decltype(&::PQgetvalue) getvalue;
  decltype(&::PQgetlength) getlength;
  decltype(&::PQcmdTuples) cmdTuples;
  decltype(&::PQclear) clear;
  decltype(&::PQcmdStatus) cmdStatus;
  decltype(&::PQnfields) nfields;
  decltype(&::PQgetisnull) getisnull;
  decltype(&::PQescapeLiteral) escapeLiteral;
  decltype(&::PQencryptPasswordConn) encryptPasswordConn;
  decltype(&::PQfreemem) freemem;
  decltype(&::PQbackendPID) backendPid;
};

const PqLibrary& pq();

}  // namespace rt

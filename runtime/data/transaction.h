// Transactions over tables of this thread (the run-time's LOGOUT, COMMIT and ROLLBACK).
//
// logout() begins one transaction over the given open tables, waiting up to `seconds` for
// other users' writes to end; when a table stays held by another user it fails with 32 and
// begins nothing. Until commit() or rollback(), writes to those tables are seen by no one else;
// rollback() leaves the files as they were before logout(). When SQLite undid a table's
// transaction by itself after a failure (a full disk, an I/O error), every later write to it
// fails with that failure, commit() fails with it and rolls every table back, and rollback()
// answers 0. Errors: 56 when a transaction is already active, 91 for commit or rollback without
// one, 37 for a table that is not open.
#pragma once

#include <initializer_list>

#include "runtime/data/table.h"

namespace rt {

void logout(int seconds, std::initializer_list<Table*> tables);
void commit();
void rollback();
bool inLogout();

}  // namespace rt

// Transactions over tables of this thread (the run-time's LOGOUT, COMMIT and ROLLBACK).
//
// logout() begins one transaction over the given open tables. It waits up to `seconds` for other
// users' writes to the first table open for writing to end; when that file stays held it fails
// with 32 and begins nothing. Each other table's file is taken for writing at its first write,
// which waits for what is left of those seconds and then answers 32 (the transaction goes on, for
// the caller to roll back; a file the transaction read before fails at once while another writer
// holds it, since that writer waits for the read to end). A file the transaction only reads is
// held against other writers from its first read to the end, and is not written at the commit.
// Until commit() or rollback(), writes to those tables are seen by no one else; rollback() leaves
// the files as they were before logout(). A table open for reading only answers 5 to every write
// in it, as it does alone.
//
// The tables commit as one: after a kill or a failed commit at any point, every table holds its
// state before the transaction or every table its state after it, and a commit that answers a
// failure leaves nothing of the transaction (docs/one-commit.md). Table files share one
// connection and one commit; tables of the SQL database kind one server transaction. A
// transaction over several tables that cannot commit as one (a work file, a memory table, tables
// of both kinds, more than eleven files, one file as two of its tables under any names) answers 80
// at once and begins nothing; so does one over files that cannot be attached to each other (their
// error). A journal a kill leaves is played back when the file is next opened, by this process or
// another, in the folder as it was or moved, copied or reached under another path.
//
// When SQLite undid the transaction by itself after a failure (a full disk, an I/O error), every
// later write to its tables fails with that failure, commit() fails with it and rolls every table
// back, and rollback() answers 0; closing one of its tables rolls the others back too, and
// commit() answers 37. Errors: 56 when a transaction is already active, 91 for commit or rollback
// without one, 37 for a table that is not open.
#pragma once

#include <initializer_list>
#include <span>

#include "runtime/data/table.h"

namespace rt {

void logout(int seconds, std::initializer_list<Table*> tables);
void logout(int seconds, std::span<Table* const> tables);
void commit();
void rollback();
bool inLogout();

}  // namespace rt

#include "order_interface/line_tables.h"

#include <array>

#include "order_interface/statements.h"
#include "runtime/base/text.h"
#include "runtime/data/sql_server.h"
#include "runtime/data/table.h"
#include "suite/business/corvel.h"
#include "suite/tenlor/inventory_tables.h"
#include "suite/tenlor/invoice_tables.h"
#include "suite/tenlor/tenlor_globals.h"

namespace n_vesta {

namespace {

// The calling thread's own instances (the tables are per thread).
std::array<rt::Table*, 8> lineTables() {
  return {&CustLine, &Header, &TLine, &RollInventory, &RollHst, &ItemInventory, &ItemHst, &Comments};
}

// Makes the workstation's TLine table when it does not exist yet. Threads and processes of one
// workstation may all ask at once on a new database; under the lock on the table's name one makes
// it and the others then find it made, so that no statement fails on the server.
void createTLine() {
  rt::SqlTransaction transaction;
  rt::SqlQuery lock{std::string(statements::LockTableName)};
  lock.add(rt::lower(tLineFileName()));
  lock.execute();
  TLine.create();
  transaction.commit();
}

}  // namespace

void setInvoiceLineMode() {
  TLINENAME = corvel::GETTLINENAME();
  HEADERFILENAME = "dbo.Header";
  LINEFILENAME = "dbo.CustLine";
}

void OpenLineTables() {
  createTLine();
  for (rt::Table* table : lineTables()) {
    if (!table->isOpen()) table->open();
  }
}

void CloseLineTables() {
  for (rt::Table* table : lineTables()) {
    if (table->isOpen()) table->close();
  }
}

}  // namespace n_vesta

#include "order_interface/line_tables.h"

#include <array>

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

}  // namespace

void setInvoiceLineMode() {
  TLINENAME = corvel::GETTLINENAME();
  HEADERFILENAME = "dbo.Header";
  LINEFILENAME = "dbo.CustLine";
}

void OpenLineTables() {
  TLine.create();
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

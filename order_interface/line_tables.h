// The eight tables the line exports open together: `CustLine`, `Header`, the workstation's
// `TLine` (made first when it does not exist, safely when several threads or processes do so at
// once), `RollInventory`, `RollHst`, `ItemInventory`, `ItemHst` and `Comments`; and the invoice
// mode the line exports set for the business libraries.
#pragma once

namespace n_vesta {

// `$TLINENAME` from CORVEL, `$HEADERFILENAME` "dbo.Header", `$LINEFILENAME` "dbo.CustLine".
void setInvoiceLineMode();
void OpenLineTables();
void CloseLineTables();

// The tables opened by OpenLineTables, closed when the object ends (whatever way the export
// leaves).
struct LineTables {
  LineTables() { OpenLineTables(); }
  ~LineTables() { CloseLineTables(); }
  LineTables(const LineTables&) = delete;
  LineTables& operator=(const LineTables&) = delete;
};

}  // namespace n_vesta

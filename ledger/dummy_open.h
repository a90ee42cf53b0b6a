// The ledger editor's launcher `DummyOpen`, window "Dummy": "GLAtu" and "PBLtu" call the account
// and link browses on its own thread; "GLTrn" and "GLBal" start the transaction and balance
// browses each on a new thread (stack 25,000 bytes), as often as pressed; "Close" closes it
// (GlobalResponse 2 when it was called to select, else 1).
#pragma once

namespace ledger {

void DummyOpen();

}  // namespace ledger

/*
 * Posts the receipt in the thread's `RCP` buffer against its invoice, in one transaction. The
 * invoice row is locked and the order's API lock checked before the receipt is numbered, both
 * receipt rows are added and the balance is lowered. The numbering lock must be taken before the
 * highest numbers are read, or two workstations could draw the same one. Failures go through
 * `fail`, which keeps the message and returns false.
 */
#include "suite/tenlor/receipt.h"

#include <cmath>

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/sql_server.h"
#include "suite/tenlor/document_tables.h"
#include "suite/tenlor/receipt_tables.h"
#include "suite/tenlor/utf8_text.h"

namespace {

// `FOR UPDATE` holds the row until the transaction ends, so two receipts for one invoice wait for
// each other.
constexpr std::string_view invoiceForUpdate =
    "SELECT SeqNum FROM dbo.Header WHERE Inv_Num = $1 AND Inv_Type IN ('','W') FOR UPDATE";
// System reference numbers run across every receipt configuration, so all numbering waits for one
// lock.
constexpr std::string_view numberingLock = "SELECT pg_advisory_xact_lock(hashtext('Receipt numbering'))";
constexpr std::string_view nextSystemRefNum = "SELECT coalesce(max(SystemRefNum), 0) + 1 FROM dbo.Receipt";
// Counted per configuration: after 1, 2 and 7 comes 8, and a configuration without receipts starts
// at 1.
constexpr std::string_view nextReceiptNumber =
    "SELECT coalesce(max(ReceiptNumber), 0) + 1 FROM dbo.Receipt WHERE ReceiptConfigSeqNum = $1";
constexpr std::string_view lowerBalance =
    "UPDATE dbo.Header SET Paid = Paid + $1, Balance = Balance - $1 WHERE SeqNum = $2";
constexpr std::string_view invoiceBalance = "SELECT Balance FROM dbo.Header WHERE SeqNum = $1";
constexpr std::string_view orderApiLock =
    "SELECT LockToken FROM dbo.APILock WHERE DocKind = 'Order' AND DocNumber = $1";

}  // namespace

bool ReceiptClass::fail(std::string message) {
  error_ = std::move(message);
  return false;
}

bool ReceiptClass::PostReceipt() {
  error_.clear();
  rt::SqlTransaction transaction;
  if (!transaction.active()) return fail("Receipt Not Posted: " + rt::error());
  rt::SqlQuery invoice{std::string(invoiceForUpdate)};
  invoice.add(std::string(RCP.Inv_Num));
  std::string seqNum = invoice.scalar();
  if (seqNum.empty()) return fail("Invoice " + std::string(RCP.Inv_Num) + " Not Found");
  rt::SqlQuery token{std::string(orderApiLock)};
  token.add(std::string(RCP.Inv_Num));
  std::string held = token.scalar();
  // No lock row gives an empty token and lets the receipt pass; a held lock passes only for the
  // caller whose `APILock` matches it.
  if (!held.empty() && held != rt::clip(APILock)) return fail("Invoice Locked By Another WorkStation");

  rt::SqlQuery serialise{std::string(numberingLock)};
  if (!serialise.execute()) return fail("Receipt Not Posted: " + rt::error());
  RCP.SystemRefNum = rt::textToLong(rt::SqlQuery(std::string(nextSystemRefNum)).scalar());
  rt::SqlQuery number{std::string(nextReceiptNumber)};
  number.add(std::int64_t{RCP.ReceiptConfigSeqNum});
  RCP.ReceiptNumber = rt::textToLong(number.scalar());
  RCP.Posted = 1;
  Receipt.add();
  if (rt::errorCode() != 0) return fail("Receipt Not Posted: " + rt::error());
  RCX.SystemRefNum = RCP.SystemRefNum;
  RCX.Token = Token;
  assignText(RCX.APILock, APILock);
  ReceiptExtra.add();
  if (rt::errorCode() != 0) return fail("Receipt Not Posted: " + rt::error());
  rt::SqlQuery balance{std::string(lowerBalance)};
  // The discount settles the invoice like money received: cash 50, card 25 and discount 5 raise
  // `Paid` by 80 and turn a balance of 200 into 120.
  balance.add(double(RCP.Cash) + double(RCP.CheckAmt) + double(RCP.CardAmt) + double(RCP.DiscAmt));
  balance.add(std::int64_t{rt::textToLong(seqNum)});
  if (!balance.execute()) return fail("Receipt Not Posted: " + rt::error());
  rt::SqlQuery newBalance{std::string(invoiceBalance)};
  newBalance.add(std::int64_t{rt::textToLong(seqNum)});
  NewBalance = rt::sqlReal(newBalance.scalar());
  if (newBalance.failed()) return fail("Receipt Not Posted: " + rt::error());
  // A balance whose cents a REAL no longer holds exactly (or one that is no number) is refused.
  if (!(std::fabs(NewBalance) < rt::amountLimit)) return fail("Invalid Payment");
  switch (transaction.commit()) {
    case rt::SqlCommit::committed: return true;
    case rt::SqlCommit::unknown:
      // The commit may have taken effect, so the message carries the number to look the receipt up
      // by; posting again blindly could enter it twice.
      return fail("Receipt Outcome Unknown: SystemRefNum " + std::to_string(RCP.SystemRefNum));
    case rt::SqlCommit::rolledBack: break;
  }
  return fail("Receipt Not Posted: " + rt::error());
}

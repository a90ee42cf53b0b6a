// `ReceiptClass`: posts one payment against an invoice. The caller fills the receipt's fields
// (the record buffer RCP of `Receipt`, and the token and API lock) and opens `Receipt` and
// `ReceiptExtra`; PostReceipt then, in one database transaction:
//   - takes the invoice (Inv_Num, types blank or "W") for update; refused when it is missing or
//     its API lock stands under another token;
//   - numbers the receipt: SystemRefNum one above the highest, ReceiptNumber one above the
//     highest of its receipt configuration (all numbering is serialised, one posting at a time);
//   - adds the receipt and its ReceiptExtra row, and lowers the invoice's Balance (and raises
//     Paid) by the receipt's total; NewBalance is the Balance then read back.
// A resulting balance of rt::amountLimit or more in magnitude is refused ("Invalid Payment").
// Nothing is written when any step fails; GetErrorMessage tells why. When the connection was lost
// before the commit's answer and its outcome could not be found out, PostReceipt answers false
// with "Receipt Outcome Unknown: SystemRefNum n": the receipt n may be stored, and the host must
// look before it posts the payment again.
#pragma once

#include <string>
#include <string_view>

class ReceiptClass {
 public:
  std::string Token;
  std::string APILock;
  double NewBalance = 0;  // after a posting

  bool PostReceipt();
  const std::string& GetErrorMessage() const { return error_; }

 private:
  bool fail(std::string message);
  std::string error_;
};

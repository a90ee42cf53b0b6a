// MAKEPAYMENT and GETCREDITCARDINFOFROMRECURAR: a customer payment posted as a receipt, and the
// stored card data of a recurring receivable. Both also need the host's access code. No card
// field is ever written to a log. Every number of a payment must be a plain number (a sign,
// digits, one point); a statement that fails is GetErrorXML with the error.
#include <optional>

#include "order_interface/n_vesta_exports.h"
#include "order_interface/n_vesta_frame.h"
#include "order_interface/statements.h"
#include "order_interface/tables/result_tables.h"
#include "runtime/base/date_time.h"
#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/sql_server.h"
#include "suite/business/corvel.h"
#include "suite/tenlor/api_log.h"
#include "suite/tenlor/configuration.h"
#include "suite/tenlor/receipt.h"
#include "suite/tenlor/receipt_tables.h"
#include "suite/tenlor/utf8_text.h"
#include "suite/tenlor/xml_document.h"

namespace n_vesta {

namespace {

constexpr std::string_view makePaymentCode = "C41F8E07-2B96-4D3A-8E5C-71A0F4B92D6E";
constexpr std::string_view cardInfoCode = "A4F27C91D03B";
constexpr std::string_view cardDataKey = "5B18E0C7F294";

enum PaymentType : std::uint8_t { Cash = 0, Check = 1, Card = 2, Discount = 3 };

struct PaymentRequest {
  rt::CString<9> invoice;
  std::uint8_t type = Cash;
  double amount = 0;
  rt::CString<5> cardPrefix;
  rt::CString<5> lastFour;
  rt::CString<7> checkNumber;
  std::uint8_t receiptFile = 0;
  rt::CString<21> approvalCode;
  rt::CString<7> discountAccount;
  rt::CString<17> referenceNumber;
  rt::CString<5> expiryDate;
  std::int32_t receiptConfig = 0;
  rt::CString<65> token;
  std::string apiLock;
  rt::CString<9> paymentDate;
  bool valid = true;  // false for a payment type or number that is not understood
};

// A number element's value: only a plain number (rt::readReal) of the field's range is taken, an
// amount only within the amount range (rt::readAmount); anything else makes the payment invalid,
// so that no text is ever posted as a number it is not. An empty element sets its field to 0.
template <class Number, class Read>
void readNumber(const std::optional<Read>& read, Number& field, bool& valid) {
  if (read) {
    field = static_cast<Number>(*read);
  } else {
    valid = false;
  }
}

// Every `Payment` element below the root fills the one request; the last value of a field wins.
PaymentRequest readPayment(std::string_view xml) {
  PaymentRequest payment;
  XMLDocumentClass document;
  if (!document.createDom(xml)) return payment;
  for (pugi::xpath_node found : document.root().select_nodes(".//Payment")) {
    for (pugi::xml_node child : found.node().children()) {
      std::string_view name = child.name();
      std::string text(rt::clip(child.text().get()));
      if (name == "InvoiceNumber") assignText(payment.invoice, text);
      if (name == "PaymentType") {
        std::string type = rt::upper(text);
        if (type == "CASH")
          payment.type = Cash;
        else if (type == "CHECK")
          payment.type = Check;
        else if (type == "CC")
          payment.type = Card;
        else if (type == "DISCOUNT")
          payment.type = Discount;
        else if (!type.empty())
          payment.valid = false;
      }
      // A blank amount is refused: no amount is posted that the host did not give.
      if (name == "PaymentAmount") readNumber(rt::readAmount(text), payment.amount, payment.valid);
      if (name == "CCPrefix") assignText(payment.cardPrefix, text);
      if (name == "LastFour") assignText(payment.lastFour, text);
      if (name == "Check_Num") assignText(payment.checkNumber, text);
      // Read and never used: a flag that is no byte leaves it 0 and refuses nothing.
      if (name == "ReceiptFileToPost") {
        std::optional<std::int32_t> flag = rt::readLong(text);
        payment.receiptFile = flag && *flag >= 0 && *flag <= 255 ? static_cast<std::uint8_t>(*flag) : 0;
      }
      if (name == "ApprovalCode") assignText(payment.approvalCode, text);
      if (name == "Disc_Act") assignText(payment.discountAccount, text);
      if (name == "Ref_No") assignText(payment.referenceNumber, text);
      if (name == "ExpDate") assignText(payment.expiryDate, text);
      if (name == "ReceiptConfigNumber") {
        readNumber(rt::isEmptyNumber(text) ? std::optional<std::int32_t>{0} : rt::readLong(text), payment.receiptConfig,
                   payment.valid);
      }
      if (name == "Token") assignText(payment.token, text);
      if (name == "APILock") payment.apiLock = text;
      if (name == "PaymentDate_PLUV_Internal") assignText(payment.paymentDate, text);
    }
  }
  return payment;
}

std::string todayText() { return rt::format(rt::Value::number(rt::today()), "@D12"); }

// The receipt's fields from the payment and its invoice.
void fillReceipt(const PaymentRequest& payment, ReceiptClass& receipt) {
  RCP.Inv_Num = payment.invoice;
  switch (payment.type) {
    case Check:
      RCP.CheckAmt = payment.amount;
      RCP.Check_Num = payment.checkNumber;
      break;
    case Card:
      RCP.CardAmt = payment.amount;
      assignText(RCP.ApprovalCode, payment.approvalCode.str());
      break;
    case Discount:
      RCP.DiscAmt = payment.amount;
      RCP.Disc_Act =
          rt::clip(payment.discountAccount).empty() ? corvel::GETSTDACTCODE("DIS") : payment.discountAccount.str();
      break;
    default: RCP.Cash = payment.amount; break;
  }
  RCP.Pay_Date = rt::clip(payment.paymentDate).empty() ? todayText() : payment.paymentDate.str();
  RCP.Ref_No = payment.referenceNumber;
  RCP.ExpDate = payment.expiryDate;
  RCP.CardExtra = "";
  RCP.Store = PIN.Store;
  RCP.Posted = 1;
  RCP.ReceiptConfigSeqNum = payment.receiptConfig;
  receipt.Token = payment.token.str();
  receipt.APILock = payment.apiLock;
}

std::string postPayment(std::string_view paymentXml) {
  PaymentRequest payment = readPayment(paymentXml);
  if (!payment.valid) return GetErrorXML("Invalid Payment");
  rt::SqlQuery invoice{std::string(statements::PaymentInvoice)};
  invoice.add(payment.invoice.str()).add(std::string(statements::PaymentInvoiceTypes));
  PIN = {};
  if (!invoice.read(PaymentInvoice)) return invoice.failed() ? GetLastErrorXML() : GetErrorXML("Invoice Not Found");

  ReceiptClass receipt;
  Receipt.open();
  ReceiptExtra.open();
  struct Close {
    ~Close() {
      Receipt.close();
      ReceiptExtra.close();
    }
  } close;
  RCP = {};
  RCX = {};
  if (payment.receiptConfig == 0) return GetErrorXML("No Receipt Config Found");
  // A posting whose transaction met a table changed under a kept statement is posted again from
  // the start: the numbers and fields of the first attempt are filled afresh.
  bool posted = retriedAfterTableChange([&] {
    RCP = {};
    RCX = {};
    fillReceipt(payment, receipt);
    return receipt.PostReceipt();
  });
  if (!posted) return GetErrorXML(receipt.GetErrorMessage());
  XMLDocumentClass document(XMLDocumentClass::Written::asMessage);
  document.createDoc("XML");
  document.addData(realText(receipt.NewBalance), "NewBalance");
  document.addData(std::to_string(RCP.SystemRefNum), "SystemRefNum");
  document.addData(std::to_string(RCP.ReceiptConfigSeqNum), "ReceiptConfigSeqNum");
  document.addData(std::to_string(RCP.ReceiptNumber), "ReceiptNumber");
  return CreatePayload(document);
}

}  // namespace

std::string MAKEPAYMENT(Text pluvPath, Text user, Text accessCode, Text paymentXml) {
  APILogClass log;
  std::string reply = withSetUp(pluvPath, user, {}, [&] {
    log.addLogEntry("Start MakePayment");
    if (!Internal_FunctionAvailable("MakePayment", user) || rt::clip(accessCode) != makePaymentCode)
      return GetFunctionNotAvailableXML();
    return postPayment(paymentXml);
  });
  log.addLogEntry("End MakePayment");
  return reply;
}

std::string GETCREDITCARDINFOFROMRECURAR(Text pluvPath, Text user, std::int32_t seqNum, Text accessCode) {
  return withSetUp(pluvPath, user, {}, [&]() -> std::string {
    if (!Internal_FunctionAvailable("GetCreditCardInfoFromRecurAR", user) || rt::clip(accessCode) != cardInfoCode)
      return GetFunctionNotAvailableXML();
    rt::SqlQuery card{std::string(statements::RecurringCard)};
    card.add(std::int64_t{seqNum});
    CRD = {};
    if (!card.read(CardRow)) return card.failed() ? GetLastErrorXML() : std::string();
    auto plain = [](std::string_view stored) { return LocalConfiguration.DecryptRecurAR(stored, cardDataKey); };
    std::string expiry = rt::format(rt::Value::number(rt::textToLong(plain(CRD.cc_ExpDate))), "@D12");
    return wellFormedUtf8(plain(CRD.cc_Refno) + "|" + expiry + "|" + plain(CRD.cc_Cvv) + "|" + plain(CRD.cc_BillAddr1) +
                          "|" + plain(CRD.cc_Zip));
  });
}

}  // namespace n_vesta

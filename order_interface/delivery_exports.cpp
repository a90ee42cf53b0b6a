// CUTDELRESERVEDLINE and PROCESSDELIVERYTICKET: reserved lines of an invoice cut, and its cut
// lines delivered, under the lock of the invoice.
#include <limits>
#include <vector>

#include "order_interface/line_tables.h"
#include "order_interface/n_vesta_exports.h"
#include "order_interface/n_vesta_frame.h"
#include "order_interface/statements.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/sql_server.h"
#include "suite/business/corvel.h"
#include "suite/business/minta.h"
#include "suite/tenlor/hold_system.h"
#include "suite/tenlor/invoice_tables.h"
#include "suite/tenlor/result_list.h"
#include "suite/tenlor/rlock.h"
#include "suite/tenlor/tenlor_globals.h"
#include "suite/tenlor/utf8_text.h"

namespace n_vesta {

namespace {

std::vector<std::string> splitList(std::string_view list) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t bar = list.find('|', start);
    lines.emplace_back(list.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return lines;
}

// A list line as a line number: a whole number of the 16-bit range, else nothing.
bool lineNumber(std::string_view text, std::int16_t& number) {
  std::string_view digits = rt::clip(text);
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 6) return false;
  std::size_t at = digits.front() == '-' ? 1 : 0;
  if (at == digits.size()) return false;
  for (std::size_t i = at; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') return false;
  }
  long value = std::stol(std::string(digits));
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    return false;
  number = static_cast<std::int16_t>(value);
  return true;
}

// One listed line of CUTDELRESERVEDLINE. Its cut (stock, history and line) and its final status
// (the line and the workstation's TLine) are one commit: a failed step leaves all as they were,
// so that the host's repeat cuts once.
ResultClass cutLine(std::string_view invoice, std::string_view listed, std::string_view newStatus) {
  std::string n = "Line " + std::string(listed);
  std::int16_t number = 0;
  if (!lineNumber(listed, number)) return {0, n + " Not Found"};
  rt::SqlQuery count{std::string(statements::CountLinesInStatus)};
  count.add(std::string(invoice)).add(std::int64_t{number}).add(std::string("R"));
  if (rt::textToLong(count.scalar()) == 0) return {0, n + " Not Found"};
  assignText(LIN.Inv_Num, invoice);
  LIN.Line_Num = number;
  CustLine.get(LIN_INVNUMKEY);
  if (rt::errorCode() != 0) return {0, n + " Not Found"};
  InvoiceLineRecord fetched = LIN;
  rt::SqlCommit outcome = inOneTransaction([&] {
    LIN = fetched;
    if (!minta::POSTINVENTORYRESVTOCUT(1)) return false;
    // A line with nothing to post (no TLine made) is cut all the same.
    if (!minta::POSTEXISTTLINE(0, 0, number)) return rt::errorCode() == rt::errRecordNotFound;
    InvoiceLineRecord before = TLN;
    TLN.Status = firstCharacter(newStatus);
    return minta::ASSIGNLINE(HEA, before);
  });
  switch (outcome) {
    case rt::SqlCommit::committed: return {1, n + " Changed to status " + std::string(newStatus)};
    case rt::SqlCommit::unknown: return {0, n + " Outcome Unknown"};
    case rt::SqlCommit::rolledBack: break;
  }
  return {0, n + " Reserve to Cut Failed"};
}

// The cut lines of the current invoice (HEA) delivered: by its delivery ticket (the lines and the
// ticket's comment, one commit) when its flag is set, else by one update.
rt::SqlCommit deliverCutLines() {
  if (HEA.DelTicket != 0) return inOneTransaction([] { return minta::PRINTDELIVERYTICKET(1, 0, 0); });
  rt::SqlQuery deliver{std::string(statements::DeliverCutLines)};
  deliver.add(HEA.Inv_Num.str());
  return deliver.execute() ? rt::SqlCommit::committed : rt::SqlCommit::rolledBack;
}

}  // namespace

std::string CUTDELRESERVEDLINE(Text pluvPath, Text user, Text list, Text newStatus) {
  RLockClass lock;
  return withSetUp(pluvPath, user, {}, [&] {
    lock.Init(serverAndDatabase().database.str());
    if (!Internal_FunctionAvailable("CutDelReservedLine", user)) return GetFunctionNotAvailableXML();
    TLINENAME = corvel::GETTLINENAME();
    LineTables tables;
    ResultListClass results;
    std::vector<std::string> lines = splitList(list);
    lines.resize(std::max<std::size_t>(lines.size(), 3));
    // The new status and the invoice type are one character each, which must fit their one-byte
    // fields whole: no invoice has a type that does not, and a status cut to nothing would read as
    // blank and take the cut line's roll or item away.
    std::string_view invoiceType = firstCharacter(lines[1]);
    if (firstCharacter(newStatus).size() > TLN.Status.capacity) {
      results.addResult({0, "Status " + std::string(newStatus) + " Is Not Valid"});
      return results.getResultXmlString();
    }
    if (invoiceType.size() > HEA.Inv_Type.capacity) {
      results.addResult({0, "Invoice Not Found"});
      return results.getResultXmlString();
    }
    assignText(HEA.Inv_Num, lines[0]);
    HEA.Inv_Type = invoiceType;
    if (!lock.LockHeader(Header, 0, 0, user, lines[2])) {
      results.addResult({0, "Invoice Locked By Another WorkStation"});
      return results.getResultXmlString();
    }
    Header.get(HEA_INV_NUMKEY);
    if (rt::errorCode() != 0) {
      results.addResult({0, "Invoice Not Found"});
    } else {
      for (std::size_t i = 3; i < lines.size(); ++i) results.addResult(cutLine(lines[0], lines[i], newStatus));
    }
    lock.UnlockHeader();
    return results.getResultXmlString();
  });
}

std::string PROCESSDELIVERYTICKET(Text pluvPath, Text user, Text invoice, Text apiLock) {
  RLockClass lock;
  return withSetUp(pluvPath, user, {}, [&] {
    lock.Init(serverAndDatabase().database.str());
    setInvoiceLineMode();
    if (!Internal_FunctionAvailable("ProcessDeliveryTicket", user)) return GetFunctionNotAvailableXML();
    LineTables tables;
    ResultListClass results;
    auto reply = [&](std::uint8_t success, std::string message) {
      results.addResult({success, std::move(message)});
      return results.getResultXmlString();
    };
    assignText(HEA.Inv_Num, invoice);
    HEA.Inv_Type = "";
    Header.get(HEA_INV_NUMKEY);
    if (rt::errorCode() != 0) return reply(0, "Invoice Not Found");
    if (HEA.DelTicket == 0) {
      HoldSystemClass hold;
      if (!hold.CanDoPickingTicket(HEA.Cust_Num, HEA.SeqNum)) return reply(0, hold.GetErrorMessage());
    }
    if (!lock.LockHeader(Header, 0, 0, user, apiLock)) return reply(0, "Invoice Locked By Another WorkStation");
    rt::SqlCommit outcome = deliverCutLines();
    lock.UnlockHeader();
    switch (outcome) {
      case rt::SqlCommit::committed: return reply(1, "Cut Lines Processed");
      case rt::SqlCommit::unknown: return reply(0, "Cut Lines Outcome Unknown");
      case rt::SqlCommit::rolledBack: break;
    }
    return reply(0, "Error Processing Cut Lines");
  });
}

}  // namespace n_vesta

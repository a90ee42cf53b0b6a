// ASSIGNINVENTORYTOLINES: moves invoice lines between the line statuses, assigning rolls and
// stock items to them or taking the assignment away, one request line at a time under the lock
// of its invoice.
#include <cmath>
#include <limits>
#include <optional>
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
#include "suite/tenlor/configuration.h"
#include "suite/tenlor/invoice_tables.h"
#include "suite/tenlor/result_list.h"
#include "suite/tenlor/rlock.h"
#include "suite/tenlor/tenlor_globals.h"
#include "suite/tenlor/utf8_text.h"
#include "suite/tenlor/xml_document.h"

namespace n_vesta {

namespace {

// One line of the request. Texts are cut to their widths on a whole character; the invoice type
// and the status are one character, whole.
struct AssignRequestLine {
  rt::CString<9> invoice;
  std::string invoiceType;
  std::int32_t line = 0;
  rt::CString<49> number;  // roll or item number
  std::int32_t itemSeqNum = 0;
  std::string status;
  rt::CString<162> apiLock;
  // The texts of Line_Num and ItemSeqNum when they are not whole numbers: the line is refused.
  std::optional<std::string> unreadLine;
  std::optional<std::string> unreadItemSeqNum;
};

constexpr std::string_view testRequest = "VORP";

// The built-in line of the test request.
AssignRequestLine testLine() {
  AssignRequestLine line;
  line.invoice = "CG803523";
  line.line = 5;
  line.number = "4020G";
  line.itemSeqNum = 9;
  line.status = "C";
  return line;
}

// A whole number of a request line: its value (0 for an empty element), or 0 and the text kept as
// not read.
void readWhole(const std::string& text, std::int32_t& number, std::optional<std::string>& unread) {
  std::optional<std::int32_t> value = rt::isEmptyNumber(text) ? std::optional<std::int32_t>{0} : rt::readLong(text);
  number = value.value_or(0);
  unread = value ? std::nullopt : std::optional<std::string>(text);
}

// Every `Line` element below the root, in document order; a field a line does not give keeps the
// previous line's value.
std::vector<AssignRequestLine> ReadAssignRequest(std::string_view request) {
  std::vector<AssignRequestLine> lines;
  XMLDocumentClass document;
  if (!document.createDom(request)) return lines;
  AssignRequestLine current;
  struct Walker : pugi::xml_tree_walker {
    AssignRequestLine* current;
    std::vector<AssignRequestLine>* lines;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() != pugi::node_element || std::string_view(node.name()) != "Line") return true;
      for (pugi::xml_node child : node.children()) {
        std::string_view name = child.name();
        std::string text(rt::clip(child.text().get()));
        if (name == "Inv_Num") assignText(current->invoice, text);
        if (name == "Inv_Type") current->invoiceType = firstCharacter(text);
        if (name == "Line_Num") readWhole(text, current->line, current->unreadLine);
        if (name == "Roll_Item_Num") assignText(current->number, text);
        if (name == "ItemSeqNum") readWhole(text, current->itemSeqNum, current->unreadItemSeqNum);
        if (name == "Status") current->status = firstCharacter(text);
        if (name == "APILock") assignText(current->apiLock, text);
      }
      lines->push_back(*current);
      return true;
    }
  } walker;
  walker.current = &current;
  walker.lines = &lines;
  document.root().traverse(walker);
  return lines;
}

std::string lineText(const AssignRequestLine& request) { return "Line " + std::to_string(request.line); }

bool isBlank(std::string_view status) { return rt::clip(status).empty(); }
bool isPOrBlank(std::string_view status) { return status == "P" || isBlank(status); }
bool isAssignment(std::string_view status) { return status == "R" || status == "C"; }

// Whether the request takes stock the line (LIN) does not hold yet, which must then be available:
// an assignment (S "R" or "C") of a line that holds none (C "P" or blank) or that holds another
// roll or item. Moving "R" to "C" on the same roll or item takes nothing new. Roll and item
// numbers compare as the database compares them, without regard to letter case.
bool takesNewStock(const AssignRequestLine& request, std::string_view s, std::string_view c) {
  if (!isAssignment(s)) return false;
  if (isPOrBlank(c)) return true;
  return rt::upper(rt::clip(LIN.InventNum)) != rt::upper(rt::clip(request.number)) ||
         LIN.ItemSeqNum != request.itemSeqNum;
}

// Whether the roll or item may be assigned: 1 yes, -1 not found, -2 over-assigned, -3 the wrong
// kind of line. The stock rows stay locked until the line's transaction ends.
int CheckRollAvailable(const AssignRequestLine& request, std::string_view s, std::string_view c) {
  if (isBlank(request.number) || request.itemSeqNum != 0) return -3;
  rt::SqlQuery count{std::string(statements::LockRoll)};
  count.add(std::string(request.number));
  if (rt::textToLong(count.scalar()) == 0) return -1;
  if (rt::textToLong(LocalConfiguration.getPrivateParameter("0", "29.11", "RSysConfig", "RSYSCONFIG")) != 0) return 1;
  rt::SqlQuery available{std::string(statements::RollAvailable)};
  available.add(std::string(request.number));
  double left = std::round(rt::sqlReal(available.scalar()) * 1000.0) / 1000.0;
  if (takesNewStock(request, s, c) && LIN.Quantity > left) return -2;
  return 1;
}

int CheckItemAvailable(const AssignRequestLine& request, std::string_view s, std::string_view c) {
  if (isBlank(request.number) || request.itemSeqNum == 0) return -3;
  rt::SqlQuery count{std::string(statements::LockItem)};
  count.add(std::string(request.number)).add(std::int64_t{request.itemSeqNum});
  if (rt::textToLong(count.scalar()) == 0) return -1;
  if (rt::textToLong(LocalConfiguration.getPrivateParameter("0", "29.11", "RSysConfig", "RSYSCONFIG")) != 0) return 1;
  rt::SqlQuery available{std::string(statements::ItemAvailable)};
  available.add(std::string(request.number)).add(std::int64_t{request.itemSeqNum});
  double left = std::round(rt::sqlReal(available.scalar()) * 1000.0) / 1000.0;
  if (takesNewStock(request, s, c) && LIN.Quantity > left) return -2;
  return 1;
}

// The amount a margin percentage `p` adds to the gross cost `g`; nothing at 100 % or more, where
// the margin cannot be reached.
double derivedAmount(double g, double p) {
  if (p >= 100) return 0;
  return std::round((g / (1 - p / 100) - g) * 1000.0) / 1000.0;
}

// The line's costs from its roll ($1) or item ($1, $2) into TLN, each column read on its own:
// gross cost, net cost, freight; then the amount its margin adds.
template <class Statement>
void readCosts(Statement statement, const AssignRequestLine& request, bool item) {
  double costs[3] = {};
  for (std::size_t n = 0; n < 3; ++n) {
    rt::SqlQuery query{statement(statements::CostColumns[n])};
    query.add(std::string(request.number));
    if (item) query.add(std::int64_t{request.itemSeqNum});
    costs[n] = rt::sqlReal(query.scalar());
  }
  TLN.Grs_Cost = costs[0];
  TLN.Net_Cost = costs[1];
  TLN.Freight = costs[2];
  TLN.Markup = derivedAmount(TLN.Grs_Cost, TLN.GP_Percent);
}

void GetRollCosts(const AssignRequestLine& request) { readCosts(statements::rollCost, request, false); }
void GetItemCosts(const AssignRequestLine& request) { readCosts(statements::itemCost, request, true); }

void UpdateWorkOrderInventory(std::string_view number, std::string_view invoice, std::int32_t line) {
  rt::SqlQuery update{std::string(statements::UpdateWorkOrderInventory)};
  update.add(std::string(number)).add(std::string(invoice)).add(std::int64_t{line});
  update.execute();
}

bool CountLinesInStatus(const AssignRequestLine& request, std::string_view s) {
  rt::SqlQuery count{std::string(statements::CountLinesInStatus)};
  count.add(std::string(request.invoice)).add(std::int64_t{request.line}).add(std::string(s));
  return rt::textToLong(count.scalar()) != 0;
}

enum class LineKind { Roll, Item, Other };

// An assignment change of one line, in one transaction from the stock check through the posting.
ResultClass postAssignment(const AssignRequestLine& request, LineKind kind, std::string_view s, std::string_view c) {
  std::string n = lineText(request);
  std::string number(rt::clip(request.number));
  std::string sequence = std::to_string(request.itemSeqNum);
  rt::SqlTransaction transaction;
  if (kind == LineKind::Roll) {
    switch (CheckRollAvailable(request, s, c)) {
      case -3: return {0, "Cannot Assign Item: " + number + "|" + sequence + " To A Roll Line"};
      case -1: return {0, "Roll " + number + " Not Found"};
      case -2: return {0, "Roll " + number + " Would Be Over Assigned"};
      default: break;
    }
  } else if (kind == LineKind::Item) {
    switch (CheckItemAvailable(request, s, c)) {
      case -3: return {0, "Cannot Assign Roll " + number + " To An Item Line"};
      case -1: return {0, "Item " + number + "|" + sequence + " Not Found"};
      case -2: return {0, "Item " + number + "|" + sequence + " Would Be Over Assigned"};
      default: break;
    }
  }
  if (!minta::POSTEXISTTLINE(0, 0, request.line)) return {0, n + ": PostExistTLine Failed"};
  InvoiceLineRecord before = TLN;
  TLN.Status = s;
  if (kind != LineKind::Other) {
    TLN.InventNum = number;
    if (kind == LineKind::Item) TLN.ItemSeqNum = request.itemSeqNum;
    if (isPOrBlank(c)) kind == LineKind::Roll ? GetRollCosts(request) : GetItemCosts(request);
  }
  if (!minta::UNASSIGNLINE(before, 2)) {
    transaction.commit();
    return {1, n + ": Nothing to do"};
  }
  minta::ASSIGNLINE(HEA, before);
  if (kind != LineKind::Other) UpdateWorkOrderInventory(std::string(TLN.InventNum), TLN.Inv_Num.str(), TLN.Line_Num);
  // A posting that failed rolls the whole line back; the line may then still be in status S
  // under its old roll or item, which the count below would take for success.
  switch (transaction.commit()) {
    case rt::SqlCommit::committed: break;
    case rt::SqlCommit::unknown: return {0, n + ": Outcome Unknown"};
    case rt::SqlCommit::rolledBack: return {0, n + ": Unknown Error"};
  }
  if (!CountLinesInStatus(request, s)) return {0, n + ": Unknown Error"};
  return {1, n + (isAssignment(s) ? ": Assigned" : ": UnAssigned")};
}

// The assignment change, posted once more from the line as fetched when a table changed under a
// kept statement of its transaction.
ResultClass changeAssignment(const AssignRequestLine& request, LineKind kind, std::string_view s, std::string_view c) {
  InvoiceLineRecord fetched = LIN;
  return retriedAfterTableChange([&] {
    LIN = fetched;
    return postAssignment(request, kind, s, c);
  });
}

// One request line, under the lock of its invoice.
ResultClass assignLine(const AssignRequestLine& request, RLockClass& lock, std::string_view user) {
  if (request.unreadLine) return {0, "Line " + *request.unreadLine + " Not Found"};
  if (request.unreadItemSeqNum) return {0, lineText(request) + ": ItemSeqNum must be a whole number."};
  // No invoice has a type that its one-byte field cannot hold.
  if (request.invoiceType.size() > HEA.Inv_Type.capacity) return {0, "Invoice Not Found"};
  HEA.Inv_Num = request.invoice;
  HEA.Inv_Type = request.invoiceType;
  Header.get(HEA_INV_NUMKEY);
  if (rt::errorCode() != 0) return {0, "Invoice Not Found"};
  if (!lock.LockHeader(Header, 0, 0, user, request.apiLock)) return {0, "Invoice Locked By Another WorkStation"};
  struct Unlock {
    RLockClass& lock;
    ~Unlock() { lock.UnlockHeader(); }
  } unlock{lock};

  std::string n = lineText(request);
  if (request.line < std::numeric_limits<std::int16_t>::min() ||
      request.line > std::numeric_limits<std::int16_t>::max())
    return {0, n + " Not Found"};
  LIN.Inv_Num = request.invoice;
  LIN.Line_Num = static_cast<std::int16_t>(request.line);
  CustLine.get(LIN_INVNUMKEY);
  if (rt::errorCode() != 0) return {0, n + " Not Found"};

  std::string s(rt::clip(request.status));
  std::string c(rt::clip(LIN.Status));
  if (isPOrBlank(s) && isPOrBlank(c)) {
    std::string w = s == "P" ? "GenPO" : "None";
    rt::SqlQuery update{std::string(statements::ChangeLineStatus)};
    update.add(s).add(std::string(request.invoice)).add(std::int64_t{request.line});
    if (update.execute()) return {1, n + ": Status Changed to " + w};
    return {0, n + ": Error Changing Line Status to " + w};
  }
  bool fresh = isAssignment(s) && (c == "R" || isPOrBlank(c));
  bool takeBack = isPOrBlank(s) && (c == "C" || c == "R" || c == "D");
  if (!fresh && !takeBack) return {0, n + " Is Not In Correct Starting Status"};
  std::string type = corvel::INVTYPE(LIN.Pr_Code);
  LineKind kind = type == "R" ? LineKind::Roll : type == "I" ? LineKind::Item : LineKind::Other;
  return changeAssignment(request, kind, s, c);
}

}  // namespace

std::string ASSIGNINVENTORYTOLINES(Text pluvPath, Text user, Text request) {
  RLockClass lock;
  std::string reply = withSetUp(pluvPath, user, {}, [&] {
    lock.Init(serverAndDatabase().database.str());
    setInvoiceLineMode();
    if (!Internal_FunctionAvailable("AssignInventoryToLines", user)) return GetFunctionNotAvailableXML();
    std::vector<AssignRequestLine> lines =
        rt::clip(request) == testRequest ? std::vector{testLine()} : ReadAssignRequest(request);
    ResultListClass results;
    LineTables tables;
    for (const AssignRequestLine& line : lines) results.addResult(assignLine(line, lock, user));
    return results.getResultXmlString();
  });
  return reply;
}

}  // namespace n_vesta

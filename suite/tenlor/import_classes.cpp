/*
 * Stores the rows of XML requests in SQL tables and answers with an XML list of results. Documents
 * and payables go through importRows, steered by a table declaration, while sales leads come from
 * a file and have their own loop with a validation step. A request that cannot be parsed or a
 * table that cannot be opened gives a single failed result. After that each row element gets its
 * own result, and a failed row does not stop the rows after it. The lock methods hand the document
 * kind to RLockClass and answer in the same list form.
 */
#include "suite/tenlor/import_classes.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "runtime/base/text.h"
#include "runtime/base/value.h"
#include "runtime/data/errors.h"
#include "runtime/data/field_ref.h"
#include "runtime/data/table.h"
#include "runtime/sys/windows_path.h"
#include "suite/tenlor/company_tables.h"
#include "suite/tenlor/document_tables.h"
#include "suite/tenlor/record_to_xml.h"
#include "suite/tenlor/result_list.h"
#include "suite/tenlor/rlock.h"
#include "suite/tenlor/sales_lead_validator.h"
#include "suite/tenlor/tenlor_globals.h"

namespace {

std::string singleResult(bool success, std::string message) {
  ResultListClass list;
  list.addResult({static_cast<std::uint8_t>(success ? 1 : 0), std::move(message)});
  return list.getResultXmlString();
}

// A name that the layout does not have is passed over silently. That lets importRows set the same
// fields on any table.
void setField(rt::Table& table, std::string_view name, std::string_view value) {
  if (const rt::FieldInfo* field = table.decl().layout->find(name)) {
    rt::FieldRef(*field, table.record()).set(rt::Value::text(value));
  }
}

std::string lockReply(const LockAnswer& answer) { return singleResult(answer.done, answer.message); }

}  // namespace

std::string importRows(const rt::TableDecl& decl, std::string_view data, std::string_view user,
                       std::string_view option) {
  XMLDocumentClass request;
  if (!request.createDom(data) || !request.root()) return singleResult(false, "The request is not valid XML.");
  // The buffer is sized from the declaration because one function serves every layout. It is
  // declared before the table that works on it, so it is destroyed after it.
  std::vector<std::byte> record(decl.layout->size);
  rt::Table table{decl, record.data(), record.size()};
  table.open();
  if (!table.isOpen()) return singleResult(false, std::string(decl.label) + ": " + rt::error());
  ResultListClass list;
  for (pugi::xml_node row : request.root().children()) {
    // Comments and text between the elements are skipped and get no result.
    if (row.type() != pugi::node_element) continue;
    if (std::string field = RecordToXMLClass::fromXml(row, table); !field.empty()) {
      list.addResult({0, std::string(decl.label) + ": " + field + ": " + std::string(amountNotANumber)});
      continue;
    }
    // Set after fromXml, so that the caller's user replaces an EnteredBy given in the row itself.
    setField(table, "EnteredBy", rt::clip(user));
    // An empty option leaves the HeaderOption as it is in the record.
    if (!option.empty()) setField(table, "HeaderOption", option);
    table.add();
    // Results keep the order of the rows: of three rows whose second is already stored, the
    // answers are 1, 0, 1.
    if (rt::errorCode() == 0) {
      list.addResult({1, ""});
    } else if (rt::errorCode() == rt::errDuplicateKey) {
      list.addResult({0, std::string(decl.label) + ": the row is already stored."});
    } else {
      list.addResult({0, std::string(decl.label) + ": " + rt::error() + " " + rt::fileError()});
    }
  }
  return list.getResultXmlString();
}

std::string DocumentImport::AddHeader(std::string_view option, std::string_view user, std::string_view data) {
  // The option comes first in AddHeader but last in importRows; all are string views, so a swapped
  // pair would still compile.
  return importRows(header_, data, user, option);
}

std::string DocumentImport::AddLines(std::string_view user, std::string_view data) {
  return importRows(lines_, data, user);
}

std::string DocumentImport::AddWorkOrderLines(std::string_view user, std::string_view data) {
  return importRows(workOrderLines_, data, user);
}

std::string DocumentImport::GetAPILock(std::string_view document, std::string_view user) {
  return lockReply(RLockClass(kind_).Lock(document, user));
}

// Here the token comes before the document, whereas GetAPILock takes the document first.
std::string DocumentImport::ReleaseAPILock(std::string_view token, std::string_view document) {
  return lockReply(RLockClass(kind_).Release(token, document));
}

// The kind must be the same text for locking and releasing. The two line declarations have the
// same type, so the compiler would not notice them swapped.
ImportOrderClass::ImportOrderClass() : DocumentImport("Order", OrderHeaderDecl, OrderLinesDecl, OrderWOLinesDecl) {}
ImportQuoteClass::ImportQuoteClass() : DocumentImport("Quote", QuoteHeaderDecl, QuoteLinesDecl, QuoteWOLinesDecl) {}
ImportClaimClass::ImportClaimClass() : DocumentImport("Claim", ClaimHeaderDecl, ClaimLinesDecl, ClaimWOLinesDecl) {}

std::string ImportEstimateClass::AddEstimateHeader(std::string_view user, std::string_view data) {
  return importRows(EstimateHeaderDecl, data, user);
}

std::string ImportEstimateClass::AddEstimateLines(std::string_view user, std::string_view data) {
  return importRows(EstimateLinesDecl, data, user);
}

std::string ImportEstimateClass::GetAPILock(std::string_view document, std::string_view user, int) {
  return lockReply(RLockClass("Estimate").Lock(document, user));
}

std::string ImportEstimateClass::ReleaseAPILock(std::string_view token, int, std::string_view document) {
  return lockReply(RLockClass("Estimate").Release(token, document));
}

// No user is passed, so an EnteredBy field, if the table has one, is set to empty text.
std::string ImportAPClass::ImportPayables(std::string_view data) { return importRows(ActsPayDecl, data, ""); }

std::string ImportSalesLeadClass::ImportFromFile(std::string_view file) {
  namespace fs = std::filesystem;
  rt::ResolvedPath folder = rt::resolveExisting(PLUVPath.empty() ? std::string(".") : PLUVPath);
  if (!folder) return singleResult(false, "The data-set folder is not found.");
  std::error_code ignored;
  // Folder and file are both made canonical, which resolves ".." and symbolic links, so that the
  // comparison below works on real locations.
  fs::path base = fs::weakly_canonical(folder.path, ignored);
  std::string name(rt::clip(file));
  // A relative name is counted from the data-set folder. An absolute one is taken as it is, but
  // must pass the same check.
  rt::ResolvedPath found = rt::resolveExisting(fs::path(name).is_absolute() ? name : PLUVPath + "\\" + name);
  fs::path target = found ? fs::weakly_canonical(found.path, ignored) : fs::path();
  // Compares whole path parts, not characters. With the base /data/co1, the file
  // /data/co1/in/a.xml uses up the base and is accepted, while /data/co10/a.xml differs at "co10"
  // and is refused. A target that ends together with the base is the folder itself and is refused
  // too.
  auto [end, rest] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  if (name.empty() || !found || end != base.end() || rest == target.end()) {
    return singleResult(false, "The file " + name + " is not a file of the data-set folder.");
  }
  std::ifstream in(target, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  XMLDocumentClass request;
  if (!request.createDom(text.str()) || !request.root()) return singleResult(false, "The request is not valid XML.");
  CmupsRecord lead;
  // The table works on `lead`, so what fromXml writes through the table is what the validator
  // reads and add stores.
  rt::Table leads{CmupsDecl, lead};
  leads.open();
  if (!leads.isOpen()) return singleResult(false, "CMUPS: " + rt::error());
  ResultListClass list;
  for (pugi::xml_node row : request.root().children()) {
    if (row.type() != pugi::node_element) continue;
    if (std::string field = RecordToXMLClass::fromXml(row, leads); !field.empty()) {
      list.addResult({0, "CMUPS: " + field + ": " + std::string(amountNotANumber)});
      continue;
    }
    // Made anew for each row, so that the error list holds only this lead's errors.
    CMUPValidatorClass validator;
    if (!validator.Validate(lead)) {
      list.addResult({0, validator.GetErrorList()});
      continue;
    }
    // Reached only by leads that passed validation; a refused lead has its result already and is
    // not stored.
    leads.add();
    list.addResult(rt::errorCode() == 0 ? ResultClass{1, ""} : ResultClass{0, "CMUPS: " + rt::error()});
  }
  return list.getResultXmlString();
}

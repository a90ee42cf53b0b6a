// The import classes: each stores the rows of a request and answers with a result list, one
// result per row: success 1 and an empty message when the row was stored, else 0 and the reason.
//
// A request is an XML text whose root holds one element per row; each row holds one child per
// column, named by the field as RecordToXMLClass writes it (`DocNumber`, `Quantity`). Columns not
// given stay empty; the user's name is stored as the row's `EnteredBy`.
//
// `ImportOrderClass`, `ImportQuoteClass` and `ImportClaimClass` store headers, lines and
// work-order lines of their documents and take and release their API locks (rlock.h);
// `ImportEstimateClass` the same for estimates; `ImportAPClass` stores payables;
// `ImportSalesLeadClass` imports sales leads from a request file in the data-set folder.
#pragma once

#include <string>
#include <string_view>

#include "runtime/data/declaration.h"

class DocumentImport {
 public:
  DocumentImport(std::string_view kind, const rt::TableDecl& header, const rt::TableDecl& lines,
                 const rt::TableDecl& workOrderLines)
      : kind_(kind), header_(header), lines_(lines), workOrderLines_(workOrderLines) {}

  std::string AddHeader(std::string_view option, std::string_view user, std::string_view data);
  std::string AddLines(std::string_view user, std::string_view data);
  std::string AddWorkOrderLines(std::string_view user, std::string_view data);
  std::string GetAPILock(std::string_view document, std::string_view user);
  // `token` the lock's token as GetAPILock answered it, `document` the document's number.
  std::string ReleaseAPILock(std::string_view token, std::string_view document);

 private:
  std::string kind_;
  const rt::TableDecl& header_;
  const rt::TableDecl& lines_;
  const rt::TableDecl& workOrderLines_;
};

class ImportOrderClass : public DocumentImport {
 public:
  ImportOrderClass();
};
class ImportQuoteClass : public DocumentImport {
 public:
  ImportQuoteClass();
};
class ImportClaimClass : public DocumentImport {
 public:
  ImportClaimClass();
};

class ImportEstimateClass {
 public:
  std::string AddEstimateHeader(std::string_view user, std::string_view data);
  std::string AddEstimateLines(std::string_view user, std::string_view data);
  // The flag is kept for the callers; estimates lock alike whatever it holds.
  std::string GetAPILock(std::string_view document, std::string_view user, int flag);
  std::string ReleaseAPILock(std::string_view token, int flag, std::string_view document);
};

class ImportAPClass {
 public:
  virtual ~ImportAPClass() = default;
  // The payables import, its first virtual operation.
  virtual std::string ImportPayables(std::string_view data);
};

class ImportSalesLeadClass {
 public:
  // `file` names a request file inside the thread's data-set folder (relative names count from
  // it); any other file is refused with a result that says so.
  std::string ImportFromFile(std::string_view file);
};

// Stores every row of the request in the table, setting `EnteredBy` to the user and, when the
// table has it, `HeaderOption` to the option; the result list text.
std::string importRows(const rt::TableDecl& decl, std::string_view data, std::string_view user,
                       std::string_view option = {});

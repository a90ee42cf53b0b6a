// The document import exports: thin frames around the import classes, with the progress entries
// of the header and work-order exports.
#include <ctime>

#include "order_interface/n_vesta_exports.h"
#include "order_interface/n_vesta_frame.h"
#include "runtime/base/date_time.h"
#include "runtime/base/picture.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "suite/tenlor/api_log.h"
#include "suite/tenlor/document_tables.h"
#include "suite/tenlor/import_classes.h"
#include "suite/tenlor/result_list.h"
#include "suite/tenlor/sales_lead_validator.h"
#include "suite/tenlor/utf8_text.h"

namespace n_vesta {

namespace {

// The first `count` characters of a UTF-8 text (the reply as the progress log shows it): a
// character is never cut in two.
std::string firstCharacters(const std::string& text, std::size_t count) {
  // Counts bytes, not characters: it ends up as the length in bytes of the part to keep. A text
  // with `count` characters or fewer runs the loop to its end and comes back whole.
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size(); ++at) {
    // In UTF-8 the bytes after a character's first have 10 as their top two bits. For "é", C3 A9,
    // the mask gives C0 for the first byte, a start, and 80 for the second, a continuation.
    bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
    // The counter moves only on starting bytes, and the loop stops at the first byte of the
    // character after the last one wanted. With count 2, "aéb" stops at byte 3 and yields "aé".
    if (starts && characters++ == count) break;
  }
  return text.substr(0, at);
}

// A header export with its five progress entries: "Start <what> NVESTA 1", "<what> NVESTA 2"
// and "3" around the call when the user passes, "4" after, and "End <what> NVESTA" after the
// tear-down; the quote header also logs the first 200 characters of its reply before its end.
template <class Call>
std::string loggedHeader(Text pluvPath, Text user, std::string_view name, std::string_view what, bool logReply,
                         Call&& call) {
  // Declared outside the block so that the reply outlives the log object, which is destroyed at
  // the inner brace before the return.
  std::string reply;
  {
    InitNVesta(pluvPath, user);
    APILogClass log;
    std::string label(what);
    log.addLogEntry("Start " + label + " NVESTA 1");
    // A refused user gets the not-available reply, and entries 2 and 3 are missing from the log;
    // that gap tells a refusal from a call that ran.
    if (Internal_FunctionAvailable(name, user)) {
      log.addLogEntry(label + " NVESTA 2");
      reply = call();
      log.addLogEntry(label + " NVESTA 3");
    } else {
      reply = GetFunctionNotAvailableXML();
    }
    log.addLogEntry(label + " NVESTA 4");
    UnInitNVesta();
    // The reply is a string of its own, so it can still be logged after the tear-down.
    if (logReply) log.addLogEntry(firstCharacters(reply, 200));
    log.addLogEntry("End " + label + " NVESTA");
  }
  return reply;
}

// A line export with its three progress entries: the start, the first 200 characters of the
// reply, and the end after the tear-down.
template <class Call>
std::string loggedLines(Text pluvPath, Text user, std::string_view name, std::string_view what, Call&& call) {
  InitNVesta(pluvPath, user);
  APILogClass log;
  std::string label(what);
  log.addLogEntry("Start " + label + " NVESTA 1");
  // The import runs only if the function is available to the user. A refusal is logged in the same
  // way, since its reply takes the place of the import's.
  std::string reply = Internal_FunctionAvailable(name, user) ? call() : GetFunctionNotAvailableXML();
  log.addLogEntry(firstCharacters(reply, 200));
  UnInitNVesta();
  log.addLogEntry("End " + label + " NVESTA 1");
  return reply;
}

// Today in picture D12 (yyyymmdd) and the time in picture T5 (hhmmss).
std::string today() { return rt::format(rt::Value::number(rt::today()), "@D12"); }
std::string now() { return rt::format(rt::Value::number(rt::clock()), "@T5"); }

}  // namespace

std::string ADDORDERHEADER(Text pluvPath, Text user, Text data, Text option) {
  // The import object is created inside the callback, so it exists only once the set-up is done
  // and the user has passed. AddHeader takes the option first, unlike this export.
  return loggedHeader(pluvPath, user, "AddOrderHeader", "Add Header", false,
                      [&] { return ImportOrderClass().AddHeader(option, user, data); });
}

std::string ADDORDERLINES(Text pluvPath, Text user, Text data) {
  return withSetUp(pluvPath, user, "AddOrderLine", [&] { return ImportOrderClass().AddLines(user, data); });
}

std::string ADDORDERWOLINES(Text pluvPath, Text user, Text data) {
  return loggedLines(pluvPath, user, "AddOrderWOLine", "Add WOLines",
                     [&] { return ImportOrderClass().AddWorkOrderLines(user, data); });
}

std::string ADDQUOTEHEADER(Text pluvPath, Text user, Text data) {
  // This export has no option parameter, so AddHeader gets an empty one. The `true` asks for the
  // start of the reply in the log.
  return loggedHeader(pluvPath, user, "AddQuoteHeader", "Add Quote", true,
                      [&] { return ImportQuoteClass().AddHeader("", user, data); });
}

std::string ADDQUOTELINES(Text pluvPath, Text user, Text data) {
  return withSetUp(pluvPath, user, "AddQuoteLine", [&] { return ImportQuoteClass().AddLines(user, data); });
}

std::string ADDQUOTEWOLINES(Text pluvPath, Text user, Text data) {
  return withSetUp(pluvPath, user, "AddQuoteWOLine", [&] { return ImportQuoteClass().AddWorkOrderLines(user, data); });
}

std::string ADDCLAIMHEADER(Text pluvPath, Text user, Text data, Text option) {
  return loggedHeader(pluvPath, user, "AddClaimHeader", "Add Claim", false,
                      [&] { return ImportClaimClass().AddHeader(option, user, data); });
}

std::string ADDCLAIMLINES(Text pluvPath, Text user, Text data) {
  // Availability is checked under the same name as for ADDORDERLINES, so a change to that
  // function's setting affects both exports. The claim header has a name of its own.
  return withSetUp(pluvPath, user, "AddOrderLine", [&] { return ImportClaimClass().AddLines(user, data); });
}

std::string ADDCLAIMWOLINES(Text pluvPath, Text user, Text data) {
  return loggedLines(pluvPath, user, "AddOrderWOLine", "Add WOLines",
                     [&] { return ImportClaimClass().AddWorkOrderLines(user, data); });
}

std::string ADDESTIMATEHEADER(Text pluvPath, Text user, Text data) {
  // Here the import object is built before withSetUp is entered and destroyed after it returns,
  // unlike the exports that create theirs inside the callback.
  ImportEstimateClass import;
  return withSetUp(pluvPath, user, "AddEstimate", [&] { return import.AddEstimateHeader(user, data); });
}

std::string ADDESTIMATELINES(Text pluvPath, Text user, Text data) {
  // The progress entries say "Add Quote Lines" while availability is checked as "AddEstimateLine";
  // search the log for the former.
  return loggedLines(pluvPath, user, "AddEstimateLine", "Add Quote Lines",
                     [&] { return ImportEstimateClass().AddEstimateLines(user, data); });
}

std::string ADDPAYABLES(Text pluvPath, Text user, Text data) {
  // `payables` is another name for the same object. The user serves the set-up and the check but
  // is not handed to ImportPayables.
  ImportAPClass import;
  ImportAPClass& payables = import;
  return withSetUp(pluvPath, user, "AddPayables", [&] { return payables.ImportPayables(data); });
}

std::string ORDER_GETAPILOCK(Text pluvPath, Text user, Text document) {
  ImportOrderClass import;
  // The document goes first and the user second, the reverse of the Add methods, which take the
  // user before the data.
  return withSetUp(pluvPath, user, "Order_GetAPILock", [&] { return import.GetAPILock(document, user); });
}

std::string ORDER_RELEASEAPILOCK(Text pluvPath, Text user, Text text3, Text text4) {
  ImportOrderClass import;
  // The last two arguments are passed on in reverse: text4 first, then text3. Both have the same
  // type, so the compiler would not notice a swap.
  return withSetUp(pluvPath, user, "Order_ReleaseAPILock", [&] { return import.ReleaseAPILock(text4, text3); });
}

std::string QUOTE_GETAPILOCK(Text pluvPath, Text user, Text document) {
  ImportQuoteClass import;
  return withSetUp(pluvPath, user, "Quote_GetAPILock", [&] { return import.GetAPILock(document, user); });
}

std::string QUOTE_RELEASEAPILOCK(Text pluvPath, Text user, Text text3, Text text4) {
  ImportQuoteClass import;
  return withSetUp(pluvPath, user, "Quote_ReleaseAPILock", [&] { return import.ReleaseAPILock(text4, text3); });
}

std::string ESTIMATE_GETAPILOCK(Text pluvPath, Text user, Text document, std::uint8_t flag) {
  ImportEstimateClass import;
  // Only the estimate's lock calls carry a flag; it is passed through unchanged.
  return withSetUp(pluvPath, user, "Estimate_GetAPILock", [&] { return import.GetAPILock(document, user, flag); });
}

std::string ESTIMATE_RELEASEAPILOCK(Text pluvPath, Text user, Text text3, std::uint8_t flag, Text text5) {
  ImportEstimateClass import;
  // As with orders and quotes, the export's last text goes first and text3 last, here with the
  // flag between them.
  return withSetUp(pluvPath, user, "Estimate_ReleaseAPILock",
                   [&] { return import.ReleaseAPILock(text5, flag, text3); });
}

std::string CREATESALESLEAD(Text pluvPath, Text user, std::int32_t a, std::int32_t b, Text c, double d, std::uint8_t e,
                            std::int32_t f) {
  return withSetUp(pluvPath, user, "CreateSalesLead", [&] {
    CmupsRecord lead;
    // The table uses `lead` as its record buffer, so the assignments below fill what add() writes.
    // `lead` is declared first and is therefore destroyed after the table.
    rt::Table leads{CmupsDecl, lead};
    leads.open();
    // An open failure becomes an error reply at once; there is nothing to close yet.
    if (!leads.isOpen()) return GetErrorXML("CMUPS: " + rt::error());
    lead.EnteredDate = today();
    assignText(lead.EnteredBy, user);
    lead.ChangedDate = today();
    assignText(lead.ChangedBy, user);
    lead.Active = 1;
    lead.SalesPerson = a;
    assignText(lead.Description, c);
    // Keeps the low byte of `b` only: 7 stays 7, while 300 becomes 44.
    lead.LeadSource = static_cast<std::uint8_t>(b & 0xFF);
    lead.Amount = d;
    lead.EnteredTime = now();
    // Copied, not read from the clock again, so that both times agree even if a second passes in
    // between.
    lead.ChangedTime = lead.EnteredTime.view();
    lead.LeadKind = 99;
    lead.Priority = e;
    lead.LeadState = 2;
    lead.Store = f;
    ResultListClass list;
    CMUPValidatorClass validator;
    // A lead that fails validation is never written; the validator's error list becomes the reply.
    if (validator.Validate(lead)) {
      leads.add();
      // The error state is read straight after add(), before another table call such as close()
      // could replace it.
      list.addResult(rt::errorCode() == 0 ? ResultClass{1, ""} : ResultClass{0, "CMUPS: " + rt::error()});
    } else {
      list.addResult({0, validator.GetErrorList()});
    }
    // Added and refused leads both pass here, and the result already holds its message by then.
    leads.close();
    return list.getResultXmlString();
  });
}

std::string IMPORTSALESLEAD(Text pluvPath, Text user, Text data) {
  ImportSalesLeadClass import;
  // ImportFromFile receives only the data; the user counts for the set-up and the availability
  // check.
  return withSetUp(pluvPath, user, "ImportSalesLead", [&] { return import.ImportFromFile(data); });
}

}  // namespace n_vesta

// The exports of the order interface library as C++ functions, in the order of their families:
// document imports and API locks, the parameters document, names, telephone numbers and cities,
// the utility exports, and the line, payment, tax and pricing exports. Texts are UTF-8; each answers as its family's
// header says. Every answer is whole UTF-8, and every result list and document in it well-formed
// XML 1.0, whatever the arguments and the stored values hold (xml_text.h). The C interface of the
// shared library (programs/n_vesta) wraps them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "suite/tenlor/text_block.h"

namespace n_vesta {

using Text = std::string_view;

// Document imports: the import class's reply, or GetFunctionNotAvailableXML for a refused user.
std::string ADDORDERHEADER(Text pluvPath, Text user, Text data, Text option);
std::string ADDORDERLINES(Text pluvPath, Text user, Text data);
std::string ADDORDERWOLINES(Text pluvPath, Text user, Text data);
std::string ADDQUOTEHEADER(Text pluvPath, Text user, Text data);
std::string ADDQUOTELINES(Text pluvPath, Text user, Text data);
std::string ADDQUOTEWOLINES(Text pluvPath, Text user, Text data);
std::string ADDCLAIMHEADER(Text pluvPath, Text user, Text data, Text option);
std::string ADDCLAIMLINES(Text pluvPath, Text user, Text data);
std::string ADDCLAIMWOLINES(Text pluvPath, Text user, Text data);
std::string ADDESTIMATEHEADER(Text pluvPath, Text user, Text data);
std::string ADDESTIMATELINES(Text pluvPath, Text user, Text data);
std::string ADDPAYABLES(Text pluvPath, Text user, Text data);
std::string ORDER_GETAPILOCK(Text pluvPath, Text user, Text document);
std::string ORDER_RELEASEAPILOCK(Text pluvPath, Text user, Text text3, Text text4);
std::string QUOTE_GETAPILOCK(Text pluvPath, Text user, Text document);
std::string QUOTE_RELEASEAPILOCK(Text pluvPath, Text user, Text text3, Text text4);
std::string ESTIMATE_GETAPILOCK(Text pluvPath, Text user, Text document, std::uint8_t flag);
std::string ESTIMATE_RELEASEAPILOCK(Text pluvPath, Text user, Text text3, std::uint8_t flag, Text text5);
std::string CREATESALESLEAD(Text pluvPath, Text user, std::int32_t a, std::int32_t b, Text c, double d, std::uint8_t e,
                            std::int32_t f);
std::string IMPORTSALESLEAD(Text pluvPath, Text user, Text data);

// The parameters document, wrapped by CreatePayload.
std::string GETPARAMETERS(Text pluvPath, Text user);

// Names, telephone numbers and cities, each document wrapped by CreatePayload.
std::string FORMATCUSTOMERNAME(Text pluvPath, Text user, Text firstName, Text lastName);
std::string UNFORMATCUSTOMERNAME(Text pluvPath, Text user, Text customerName);
std::string FORMATTELEPHONE(Text pluvPath, Text user, Text telephone);
TextBlock GETCITYLIST(Text pluvPath, Text user);

// Utility exports.
std::string PINGPLUV();
std::string GETHELPSTR();
std::string GETDBCONNECTSTR(Text pluvPath, Text text2, Text text3, std::uint8_t flag, Text text5);
void SETSERVER_DB(Text server, Text database);
std::uint8_t KLSETUP(Text code);
std::string SENDSMTP();
std::string SMTPEMAILCONFIGURED();
std::string EC_DIS_TIMEEVENTCODE(Text pluvPath, Text user);
std::string EC_PROCESSDOCS(Text pluvPath, Text user);
std::string EC_PROCESSINBOUND850(Text pluvPath, Text user);
std::int32_t GETPOLYANSWER(Text pluvPath, Text user, Text text, std::int32_t a, std::int32_t b, std::int32_t c);

// Inventory assignment, reserved-line cut and delivery: a result list of one result per line
// (the lock or invoice failure alone), or GetFunctionNotAvailableXML for a refused user.
std::string ASSIGNINVENTORYTOLINES(Text pluvPath, Text user, Text request);
std::string CUTDELRESERVEDLINE(Text pluvPath, Text user, Text list, Text newStatus);
std::string PROCESSDELIVERYTICKET(Text pluvPath, Text user, Text invoice, Text apiLock);

// Payments: the `XML` document of the new balance and receipt numbers wrapped by CreatePayload,
// or GetErrorXML; the card fields joined by "|" (empty when the record is missing).
std::string MAKEPAYMENT(Text pluvPath, Text user, Text accessCode, Text paymentXml);
std::string GETCREDITCARDINFOFROMRECURAR(Text pluvPath, Text user, std::int32_t seqNum, Text accessCode);

// Taxes, totals and job costs: documents wrapped by CreatePayload, GetErrorXML for a missing
// invoice or quote; the job costs as the JSON message of one result.
std::string GETTAX(Text pluvPath, Text user, std::int32_t store, Text city, Text state, Text zip, double material,
                   double labor, double misc, std::uint8_t hasLaborLines);
std::string FELDAMO_EXT(Text pluvPath, Text user, Text invoice);
std::string TOTALQUOTE_EXT(Text pluvPath, Text user, Text quote);
std::string GETPREJOBCOSTVALUES(Text pluvPath, Text user, Text job, std::uint8_t estimate);

// Inventory and pricing queries: documents (the barcode's stock rows as a JSON array) wrapped by
// CreatePayload; RELATEQUOTES a result list of one result.
std::string GETINVENTORYFROMBARCODE(Text pluvPath, Text user, Text barcode);
std::string INVENTORYORDERED(Text pluvPath, Text user, Text fromDate, Text toDate);
std::string GETREFERRALPRICING(Text pluvPath, Text user, Text list);
std::string RELATEQUOTES(Text pluvPath, Text user, Text parent, Text child);

// A REAL as a LONG: NaN gives 0, other values are held at the LONG range and truncated.
std::int32_t realToLong(double value);

}  // namespace n_vesta

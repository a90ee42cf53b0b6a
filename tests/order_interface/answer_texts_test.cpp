// What the exports answer whatever texts they are given or find stored: every answer well-formed
// XML 1.0 in whole UTF-8 as a strict reader (libxml2) reads it, texts that XML can carry unchanged,
// and texts cut on whole characters where they meet fixed-width fields.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "order_interface/n_vesta_exports.h"
#include "order_interface/n_vesta_frame.h"
#include "suite/tenlor/document_tables.h"
#include "tests/order_interface/line_data_set.h"
#include "tests/order_interface/strict_xml.h"

namespace {

using fixture::OrderDataSet;

using fixture::paymentCode;
// Feeds awkward texts to the library's exports and checks the XML they answer and the rows they
// store. hostileTexts supplies the texts, requestValue makes them fit for a request document, and
// everyExport gives each export the same shape, a data-set path and one text, so that a single
// loop can cross the two. FilledSet provides the rows the calls work on. The first test asks only
// that each answer is well-formed; the other two check exact results, namely which bytes are
// replaced in an answer, what the database keeps, and where a text too long for its field is cut.
constexpr std::string_view cardInfoCode = "A4F27C91D03B";

// Texts XML 1.0 cannot carry, texts that are not UTF-8, and texts whose last character, of three
// bytes, straddles each field width the exports cut to (and the width after it).
std::vector<std::string> hostileTexts() {
  // The literal with \x1F is split because a hex escape would swallow the following b as one more
  // digit, and the text with a NUL needs its length of 3 or it would end after the a. Among the
  // byte sequences are a lead byte without its continuation (C3), a surrogate (ED A0 80) and an
  // overlong form (C0 AF). DEL and the markup at the end are texts XML can carry, the markup once
  // it is escaped.
  std::vector<std::string> texts = {"\x01",
                                    "a\x1F"
                                    "b",
                                    "\x0B\x0C",
                                    std::string("a\0b", 3),
                                    "\x7F",
                                    "\xEF\xBF\xBE",
                                    "\xEF\xBF\xBF",
                                    "\xC3",
                                    "\xFF\xFE",
                                    "\xED\xA0\x80",
                                    "\xC0\xAF",
                                    "\xF4\x90\x80",
                                    "<&]]>\"'\r\n"};
  // For width 20 this gives 19 letters and the three bytes of the euro sign, 22 bytes in all: a
  // plain cut at 20 would keep one byte of the sign, and a cut at 21 two.
  for (std::size_t width : {1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 30, 40, 48, 64, 80, 100, 161, 200, 250, 255, 300})
    texts.push_back(std::string(width - 1, 'a') + "\xE2\x82\xAC");
  return texts;
}

// A text as the value of a request element: markup escaped, control characters as references
// (which the request reader turns back into the characters), other bytes as they are.
std::string requestValue(std::string_view text) {
  std::string value;
  for (char c : text) {
    // Where char is signed, a byte such as C3 is negative and would pass the test for control
    // characters below.
    auto byte = static_cast<unsigned char>(c);
    if (c == '&') {
      value += "&amp;";
    } else if (c == '<') {
      value += "&lt;";
    } else if (byte < 0x20 && byte != 0) {
      // Byte 01 becomes "&#1;". A carriage return becomes "&#13;", which keeps a reader from
      // turning it into a line feed as it would a bare one. NUL is left out here and goes through
      // the last branch unchanged.
      value += "&#" + std::to_string(byte) + ";";
    } else {
      value += c;
    }
  }
  return value;
}

// Makes a text readable in a failure message: a byte outside printable ASCII is shown as its hex
// escape, and a result longer than 40 characters is shortened to its first and last 20.
std::string printable(std::string_view text) {
  std::string shown;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      // Room for the backslash, the x, two hex digits and the closing NUL.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown.size() > 40 ? shown.substr(0, 20) + "..." + shown.substr(shown.size() - 20) : shown;
}

// Invoice INV1 with a reserved roll line and an item line, roll R1, item I1, and a city whose
// stored name holds what XML cannot carry.
struct FilledSet {
  FilledSet() {
    using namespace fixture;
    addRows(set, HeaderDecl, std::vector{invoice(1, "INV1")});
    addRows(set, CustLineDecl, std::vector{line("INV1", 1, "200", 5), line("INV1", 2, "200", 5, "R")});
    addRows(set, RollInventoryDecl, std::vector{roll(1, "R1", 100)});
    addRows(set, ItemInventoryDecl, std::vector{item(11, "I1", 3, 10)});
    // The name holds U+0001 and U+FFFE. Its literal is split after \x01 because the C of City
    // would otherwise count as a hex digit.
    addRows(set, CountyDecl,
            std::vector{city("Bad\x01"
                             "City\xEF\xBF\xBE",
                             "S\x02", "C", "1")});
  }
  OrderDataSet set;
};

using Export = std::function<std::string(const std::string& path, const std::string& text)>;

// Every export that answers a text, the hostile text in each of its text arguments (inside the
// request documents where it takes one).
std::vector<std::pair<std::string, Export>> everyExport() {
  using namespace n_vesta;
  // One request document serves the order, quote, claim, estimate and payables exports, with the
  // text in three of its elements. The exports capture this lambda by value, since they outlive
  // the function that declares it.
  auto rows = [](const std::string& t) {
    std::string v = requestValue(t);
    return "<Rows><Row><DocNumber>" + v + "</DocNumber><CustomerName>" + v + "</CustomerName><ProductCode>" + v +
           "</ProductCode></Row></Rows>";
  };
  // The name in each pair serves only to label a failure, so CUTDELRESERVEDLINE can appear twice:
  // once with the text as the line of INV1, once with it in the place of the invoice.
  return {
      {"ADDORDERHEADER", [=](auto& p, auto& t) { return ADDORDERHEADER(p, t, rows(t), t); }},
      {"ADDORDERLINES", [=](auto& p, auto& t) { return ADDORDERLINES(p, t, rows(t)); }},
      {"ADDORDERWOLINES", [=](auto& p, auto& t) { return ADDORDERWOLINES(p, t, rows(t)); }},
      {"ADDQUOTEHEADER", [=](auto& p, auto& t) { return ADDQUOTEHEADER(p, t, rows(t)); }},
      {"ADDQUOTELINES", [=](auto& p, auto& t) { return ADDQUOTELINES(p, t, rows(t)); }},
      {"ADDQUOTEWOLINES", [=](auto& p, auto& t) { return ADDQUOTEWOLINES(p, t, rows(t)); }},
      {"ADDCLAIMHEADER", [=](auto& p, auto& t) { return ADDCLAIMHEADER(p, t, rows(t), t); }},
      {"ADDCLAIMLINES", [=](auto& p, auto& t) { return ADDCLAIMLINES(p, t, rows(t)); }},
      {"ADDCLAIMWOLINES", [=](auto& p, auto& t) { return ADDCLAIMWOLINES(p, t, rows(t)); }},
      {"ADDESTIMATEHEADER", [=](auto& p, auto& t) { return ADDESTIMATEHEADER(p, t, rows(t)); }},
      {"ADDESTIMATELINES", [=](auto& p, auto& t) { return ADDESTIMATELINES(p, t, rows(t)); }},
      {"ADDPAYABLES", [=](auto& p, auto& t) { return ADDPAYABLES(p, t, rows(t)); }},
      {"ORDER_GETAPILOCK", [](auto& p, auto& t) { return ORDER_GETAPILOCK(p, t, t); }},
      {"ORDER_RELEASEAPILOCK", [](auto& p, auto& t) { return ORDER_RELEASEAPILOCK(p, t, t, t); }},
      {"QUOTE_GETAPILOCK", [](auto& p, auto& t) { return QUOTE_GETAPILOCK(p, t, t); }},
      {"QUOTE_RELEASEAPILOCK", [](auto& p, auto& t) { return QUOTE_RELEASEAPILOCK(p, t, t, t); }},
      {"ESTIMATE_GETAPILOCK", [](auto& p, auto& t) { return ESTIMATE_GETAPILOCK(p, t, t, 1); }},
      {"ESTIMATE_RELEASEAPILOCK", [](auto& p, auto& t) { return ESTIMATE_RELEASEAPILOCK(p, t, t, 1, t); }},
      {"CREATESALESLEAD", [](auto& p, auto& t) { return CREATESALESLEAD(p, t, 7, 1, t, 1.5, 1, 1); }},
      {"IMPORTSALESLEAD", [](auto& p, auto& t) { return IMPORTSALESLEAD(p, t, t); }},
      {"GETPARAMETERS", [](auto& p, auto& t) { return GETPARAMETERS(p, t); }},
      {"FORMATCUSTOMERNAME", [](auto& p, auto& t) { return FORMATCUSTOMERNAME(p, t, t, t); }},
      {"UNFORMATCUSTOMERNAME", [](auto& p, auto& t) { return UNFORMATCUSTOMERNAME(p, t, t + "," + t); }},
      {"FORMATTELEPHONE", [](auto& p, auto& t) { return FORMATTELEPHONE(p, t, t); }},
      {"GETCITYLIST", [](auto& p, auto& t) { return std::string(GETCITYLIST(p, t)); }},
      {"GETDBCONNECTSTR", [](auto& p, auto& t) { return GETDBCONNECTSTR(p, t, t, 1, t); }},
      {"EC_DIS_TIMEEVENTCODE", [](auto& p, auto& t) { return EC_DIS_TIMEEVENTCODE(p, t); }},
      {"EC_PROCESSDOCS", [](auto& p, auto& t) { return EC_PROCESSDOCS(p, t); }},
      {"EC_PROCESSINBOUND850", [](auto& p, auto& t) { return EC_PROCESSINBOUND850(p, t); }},
      {"ASSIGNINVENTORYTOLINES",
       [](auto& p, auto& t) {
         std::string v = requestValue(t);
         return ASSIGNINVENTORYTOLINES(p, t,
                                       "<Request><Line><Inv_Num>INV1</Inv_Num><Line_Num>1</Line_Num><Roll_Item_Num>" +
                                           v + "</Roll_Item_Num><Status>R</Status><APILock>" + v +
                                           "</APILock></Line><Line><Inv_Num>" + v + "</Inv_Num><Inv_Type>" + v +
                                           "</Inv_Type><Status>" + v + "</Status></Line></Request>");
       }},
      {"CUTDELRESERVEDLINE", [](auto& p, auto& t) { return CUTDELRESERVEDLINE(p, t, "INV1|||" + t + "|2", t); }},
      {"CUTDELRESERVEDLINE of an invoice",
       [](auto& p, auto& t) { return CUTDELRESERVEDLINE(p, t, t + "|" + t + "|" + t, "C"); }},
      {"PROCESSDELIVERYTICKET", [](auto& p, auto& t) { return PROCESSDELIVERYTICKET(p, t, t, t); }},
      {"MAKEPAYMENT",
       [](auto& p, auto& t) {
         // The payment is for INV1, which FilledSet holds, and the text goes into the check
         // number, reference, lock and token.
         std::string v = requestValue(t);
         return MAKEPAYMENT(p, t, paymentCode,
                            "<Payments><Payment><InvoiceNumber>INV1</InvoiceNumber><PaymentType>CHECK</PaymentType>"
                            "<PaymentAmount>1</PaymentAmount><ReceiptConfigNumber>1</ReceiptConfigNumber><Check_Num>" +
                                v + "</Check_Num><Ref_No>" + v + "</Ref_No><APILock>" + v + "</APILock><Token>" + v +
                                "</Token></Payment></Payments>");
       }},
      {"GETCREDITCARDINFOFROMRECURAR",
       [](auto& p, auto& t) { return GETCREDITCARDINFOFROMRECURAR(p, t, 1, cardInfoCode); }},
      {"GETTAX", [](auto& p, auto& t) { return GETTAX(p, t, 1, t, t, t, 1, 2, 3, 1); }},
      {"FELDAMO_EXT", [](auto& p, auto& t) { return FELDAMO_EXT(p, t, t); }},
      {"TOTALQUOTE_EXT", [](auto& p, auto& t) { return TOTALQUOTE_EXT(p, t, t); }},
      {"GETPREJOBCOSTVALUES", [](auto& p, auto& t) { return GETPREJOBCOSTVALUES(p, t, "INV1234" + t, 0); }},
      {"GETINVENTORYFROMBARCODE", [](auto& p, auto& t) { return GETINVENTORYFROMBARCODE(p, t, t); }},
      {"INVENTORYORDERED", [](auto& p, auto& t) { return INVENTORYORDERED(p, t, t, t); }},
      {"GETREFERRALPRICING", [](auto& p, auto& t) { return GETREFERRALPRICING(p, t, t + ":1:2:3|1:1:" + t + ":1"); }},
      {"RELATEQUOTES", [](auto& p, auto& t) { return RELATEQUOTES(p, t, t, t); }},
  };
}

TEST(AnswerTexts, EveryExportAnswersWellFormedXmlWhateverItsTexts) {
  // One data set serves all the calls, so later ones meet whatever earlier ones stored. That does
  // no harm here, as only the form of an answer is checked and not its content.
  FilledSet filled;
  std::string path = filled.set.path();
  // Failures are collected instead of ending the loop, so one run names each export and text that
  // went wrong.
  std::vector<std::string> failures;
  for (const auto& [name, call] : everyExport()) {
    for (const std::string& text : hostileTexts()) {
      // An empty error means that the strict reader accepted the answer.
      std::string error = fixture::answerError(call(path, text));
      if (!error.empty()) failures.push_back(name + " with \"" + printable(text) + "\": " + error);
    }
  }
  EXPECT_EQ(failures, std::vector<std::string>{});
}

TEST(AnswerTexts, WhatXmlCannotCarryIsReplacedInAnswersButStoredAsGiven) {
  FilledSet filled;
  std::string path = filled.set.path();
  struct Case {
    std::string given;
    std::string answered;
  };
  // U+FFFD, the replacement character, in UTF-8.
  const std::string fffd = "\xEF\xBF\xBD";
  // A whole character that XML refuses gives one replacement, but bytes that are not UTF-8 give
  // one each: the three bytes of U+FFFE become a single mark, while ED A0 80 becomes three.
  const Case cases[] = {
      {"Line \x01", "Line " + fffd},
      {"a\x1F\x7F"
       "b",
       "a" + fffd +
           "\x7F"
           "b"},  // DEL is a character XML 1.0 carries
      {"\xEF\xBF\xBE\xEF\xBF\xBF", fffd + fffd},
      {"INV1234\xC3", "INV1234" + fffd},
      {"\xFF\xFE", fffd + fffd},
      {"\xED\xA0\x80", fffd + fffd + fffd},  // a surrogate is no UTF-8
      {"tab\tline\nreturn\r\n", "tab\tline\nreturn\r\n"},
  };
  for (const Case& c : cases) {
    // Each text goes two ways: straight into a message, and through an export whose payload is a
    // document inside the message, so that it is escaped and parsed twice. The case with "\r\n"
    // comes back whole only if the carriage return is written as a reference, since pugixml turns
    // a bare pair into a line feed.
    EXPECT_EQ(OrderDataSet::message(n_vesta::CreatePayload(c.given)), c.answered) << printable(c.given);
    auto document = OrderDataSet::payload(n_vesta::FORMATTELEPHONE(path, "ann", c.given));
    EXPECT_EQ(std::string(document->child("String").child("Telephone").text().get()), c.answered) << printable(c.given);
  }

  // The examples of the result list: a cut line and a status, and a roll number of a request.
  fixture::addRows(filled.set, CustLineDecl, std::vector{fixture::line("INV1", 3, "200", 1, "R")});
  // The fourth field is the line number. No line matches \x01, so the message repeats it, with the
  // mark in its place.
  EXPECT_EQ(fixture::results(n_vesta::CUTDELRESERVEDLINE(path, "ann", "INV1|||\x01", "C")),
            (std::vector<std::pair<int, std::string>>{{0, "Line " + fffd + " Not Found"}}));
  EXPECT_EQ(fixture::results(n_vesta::CUTDELRESERVEDLINE(path, "ann", "INV1|||3", "C\x01")),
            (std::vector<std::pair<int, std::string>>{{1, "Line 3 Changed to status C" + fffd}}));
  // The answer above repeats the status as given, mark included, but the row has taken only the C.
  EXPECT_EQ(fixture::scalar(filled.set, "SELECT Status FROM dbo.CustLine WHERE Line_Num = 3"), "C");
  // The reader turns "&#1;" back into the byte 01, which is then replaced when the roll number is
  // repeated in the answer.
  EXPECT_EQ(fixture::results(n_vesta::ASSIGNINVENTORYTOLINES(
                path, "ann",
                "<Request><Line><Inv_Num>INV1</Inv_Num><Line_Num>1</Line_Num><Roll_Item_Num>X&#1;Y</Roll_Item_Num>"
                "<Status>R</Status></Line></Request>")),
            (std::vector<std::pair<int, std::string>>{{0, "Roll X" + fffd + "Y Not Found"}}));

  // Stored texts are the host's as given; only the answers carry the replacement.
  auto cities = OrderDataSet::payload(std::string(n_vesta::GETCITYLIST(path, "ann")));
  EXPECT_EQ(std::string(cities->child("Cities").child("CityInfo").child("JOB_CITY").text().get()),
            "Bad" + fffd + "City" + fffd);
  // Reading the list has not altered the row: the column still holds both characters that the
  // answer replaced.
  EXPECT_EQ(fixture::scalar(filled.set, "SELECT Job_City FROM dbo.County"),
            "Bad\x01"
            "City\xEF\xBF\xBE");
  // Starts at -1 so that a flag the call never set is taken for neither failure nor success.
  int success = -1;
  OrderDataSet::message(n_vesta::ORDER_GETAPILOCK(path, "ann", "D\x01"), &success);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fixture::scalar(filled.set, "SELECT DocNumber FROM dbo.APILock"), "D\x01");
}

TEST(AnswerTexts, TextsAtAFieldsWidthAreCutOnAWholeCharacter) {
  FilledSet filled;
  std::string path = filled.set.path();
  // 19 letters and "é": 21 bytes for a document number of 20.
  int success = -1;
  std::string token =
      OrderDataSet::message(n_vesta::ORDER_GETAPILOCK(path, "ann", std::string(19, 'D') + "\xC3\xA9"), &success);
  EXPECT_EQ(success, 1) << token;
  // Byte 20 is the first half of the "é", so the whole letter is dropped and 19 bytes are stored,
  // one fewer than the field could hold.
  EXPECT_EQ(fixture::scalar(filled.set, "SELECT DocNumber FROM dbo.APILock"), std::string(19, 'D'));
  // A description of 30 characters ending in "é": 31 bytes for a field of 30.
  EXPECT_EQ(OrderDataSet::message(
                n_vesta::CREATESALESLEAD(path, "ann", 7, 1, std::string(29, 'c') + "\xC3\xA9", 10, 1, 1), &success),
            "");
  EXPECT_EQ(success, 1);
  // Cut the same way: 29 letters remain, because the thirtieth byte would be half a character.
  EXPECT_EQ(fixture::scalar(filled.set, "SELECT Description FROM dbo.CMUPS"), std::string(29, 'c'));
  // A job number of eight characters whose last is "é".
  EXPECT_EQ(OrderDataSet::message(n_vesta::GETPREJOBCOSTVALUES(path, "ann", "INV1234\xC3\xA9", 0)).substr(0, 21),
            "{\"Inv_Num\":\"INV1234\",");
  // A one-character status or invoice type that a one-byte field cannot hold finds nothing and
  // changes nothing.
  EXPECT_EQ(fixture::results(n_vesta::CUTDELRESERVEDLINE(path, "ann", "INV1|||2", "\xC3\xA9")),
            (std::vector<std::pair<int, std::string>>{{0, "Status \xC3\xA9 Is Not Valid"}}));
  // Here the "é" is the invoice type, the second field. The invoice is not found, even though INV1
  // exists when no type is given.
  EXPECT_EQ(fixture::results(n_vesta::CUTDELRESERVEDLINE(path, "ann", "INV1|\xC3\xA9||2", "C")),
            (std::vector<std::pair<int, std::string>>{{0, "Invoice Not Found"}}));
  EXPECT_EQ(fixture::results(n_vesta::ASSIGNINVENTORYTOLINES(
                path, "ann",
                "<Request><Line><Inv_Num>INV1</Inv_Num><Inv_Type>\xC3\xA9</Inv_Type><Line_Num>2</Line_Num>"
                "<Status>C</Status></Line><Line><Inv_Type></Inv_Type><Status>\xC3\xA9</Status></Line></Request>")),
            (std::vector<std::pair<int, std::string>>{{0, "Invoice Not Found"},
                                                      {0, "Line 2 Is Not In Correct Starting Status"}}));
  // None of the three refused calls has touched the line, so it is still R, neither cut to a
  // shortened status nor set to C.
  EXPECT_EQ(fixture::scalar(filled.set, "SELECT Status FROM dbo.CustLine WHERE Line_Num = 2"), "R");
}

}  // namespace

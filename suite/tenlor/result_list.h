// `ResultListClass` and `ResultClass`: the results an export answers with, rendered as one XML
// text:
//   <ResultList><Result><Success>1</Success><Message>...</Message></Result>...</ResultList>
// Every message is written through appendXml (xml_text.h): a message XML 1.0 can carry survives
// the round trip unchanged, and the whole text is well-formed XML in whole UTF-8. A list without
// results is "<ResultList/>".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suite/tenlor/xml_document.h"

// The message refusing an amount, a quantity or another number that is not a plain number (a
// sign, digits, one point): no text is ever stored or answered as a number it is not.
inline constexpr std::string_view amountNotANumber = "The amount must be a number.";

struct ResultClass {
  std::uint8_t Success = 0;
  std::string Message;
};

class ResultListClass {
 public:
  void addResult(ResultClass result) { results_.push_back(std::move(result)); }
  std::string getResultXmlString() const;
  // The list of one result whose message is `document` formatted: the text of a list of the
  // result {success, document.getFormattedXmlString()}, written without that copy (XMLDocumentClass::appendAsText).
  static std::string oneResultXmlString(std::uint8_t success, const XMLDocumentClass& document);
  // The same text in the document's own block, taken from it (XMLDocumentClass::takeAsText): a
  // document written asMessage only.
  static TextBlock oneResultBlock(std::uint8_t success, XMLDocumentClass& document);

 private:
  std::vector<ResultClass> results_;
};

/*
 * Builds the answer text of an export, either by escaping each collected message into its result,
 * or by having a document write itself between a fixed head and tail.
 */
#include "suite/tenlor/result_list.h"

#include "suite/tenlor/xml_text.h"

namespace {

void appendResultStart(std::string& text, std::uint8_t success) {
  text += "<Result><Success>";
  // The std::uint8_t goes through to_string as a number; appended directly it would become a
  // character code.
  text += std::to_string(success);
  text += "</Success><Message>";
}

constexpr std::string_view resultEnd = "</Message></Result>";
constexpr std::string_view oneResultEnd = "</Message></Result></ResultList>";

}  // namespace

TextBlock ResultListClass::oneResultBlock(std::uint8_t success, XMLDocumentClass& document) {
  std::string head = "<ResultList>";
  appendResultStart(head, success);
  return document.takeAsText(head, oneResultEnd);
}

std::string ResultListClass::getResultXmlString() const {
  if (results_.empty()) return "<ResultList/>";
  std::size_t size = 0;
  // 70 covers the at most 58 characters of tags and digits around one message; the quarter added
  // below leaves room for escapes.
  for (const ResultClass& result : results_) size += result.Message.size() + 70;
  std::string text;
  text.reserve(size + size / 4);
  text += "<ResultList>";
  for (const ResultClass& result : results_) {
    appendResultStart(text, result.Success);
    appendXml(text, result.Message, XmlPlace::text);
    text += resultEnd;
  }
  text += "</ResultList>";
  return text;
}

std::string ResultListClass::oneResultXmlString(std::uint8_t success, const XMLDocumentClass& document) {
  std::string text = "<ResultList>";
  appendResultStart(text, success);
  document.appendAsText(text, oneResultEnd);
  return text;
}

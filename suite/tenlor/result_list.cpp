#include "suite/tenlor/result_list.h"

#include "suite/tenlor/xml_text.h"

std::string ResultListClass::getResultXmlString() const {
  if (results_.empty()) return "<ResultList/>";
  std::size_t size = 0;
  for (const ResultClass& result : results_) size += result.Message.size() + 70;
  std::string text;
  text.reserve(size + size / 4);
  text += "<ResultList>";
  for (const ResultClass& result : results_) {
    text += "<Result><Success>";
    text += std::to_string(result.Success);
    text += "</Success><Message>";
    appendXml(text, result.Message, XmlPlace::text);
    text += "</Message></Result>";
  }
  text += "</ResultList>";
  return text;
}

// Answers read as a strict host reads them: libxml2 without recovery, network or entities. A
// result list must be well-formed XML 1.0 in whole UTF-8, and so must every message in it that is
// itself a document (a payload); an answer that is no result list must be whole UTF-8.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <string>
#include <string_view>

namespace fixture {

// Empty when `text` is a well-formed XML 1.0 document; else libxml2's complaint.
inline std::string strictXmlError(std::string_view text) {
  xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), "answer.xml", "UTF-8",
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (document == nullptr) {
    const xmlError* error = xmlGetLastError();
    return error != nullptr && error->message != nullptr ? error->message : "not well-formed";
  }
  xmlFreeDoc(document);
  return {};
}

// Empty when the answer passes as the header says; else what is wrong with it.
inline std::string answerError(const std::string& answer) {
  if (answer.empty() || answer.front() != '<') {
    return xmlCheckUTF8(reinterpret_cast<const xmlChar*>(answer.c_str())) != 0 ? "" : "not whole UTF-8";
  }
  std::string error = strictXmlError(answer);
  if (!error.empty()) return "result list: " + error;
  xmlDocPtr document = xmlReadMemory(answer.data(), static_cast<int>(answer.size()), "answer.xml", "UTF-8",
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  for (xmlNodePtr result = xmlDocGetRootElement(document)->children; result != nullptr && error.empty();
       result = result->next) {
    for (xmlNodePtr field = result->children; field != nullptr; field = field->next) {
      if (xmlStrcmp(field->name, BAD_CAST "Message") != 0) continue;
      xmlChar* content = xmlNodeGetContent(field);
      std::string message = content != nullptr ? reinterpret_cast<const char*>(content) : "";
      xmlFree(content);
      if (!message.empty() && message.front() == '<') {
        std::string inner = strictXmlError(message);
        if (!inner.empty()) error = "message: " + inner;
      }
    }
  }
  xmlFreeDoc(document);
  return error;
}

}  // namespace fixture

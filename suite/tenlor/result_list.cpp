#include "suite/tenlor/result_list.h"

#include <pugixml.hpp>
#include <sstream>

#include "suite/tenlor/xml_text.h"

std::string ResultListClass::getResultXmlString() const {
  pugi::xml_document document;
  pugi::xml_node list = document.append_child("ResultList");
  for (const ResultClass& result : results_) {
    pugi::xml_node node = list.append_child("Result");
    node.append_child("Success").text().set(static_cast<unsigned>(result.Success));
    node.append_child("Message").text().set(xmlCharacters(result.Message).c_str());
  }
  std::ostringstream text;
  document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  return escapeCarriageReturns(text.str());
}

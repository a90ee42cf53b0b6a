#pragma once
// The answer the order library gives a caller, built the plain way with pugixml: `document` laid
// out with indents as the result's message, inside a one-result list written raw. The order
// library's benchmarks build their limits' answers with it, so the limit does the same work.

#include <pugixml.hpp>
#include <sstream>
#include <string>

namespace bench {

inline std::string plainAnswer(const pugi::xml_document& document) {
  std::ostringstream text;
  document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration);
  pugi::xml_document list;
  pugi::xml_node result = list.append_child("ResultList").append_child("Result");
  result.append_child("Success").text().set(1);
  result.append_child("Message").text().set(text.str().c_str());
  std::ostringstream reply;
  list.save(reply, "", pugi::format_raw | pugi::format_no_declaration);
  return reply.str();
}

}  // namespace bench

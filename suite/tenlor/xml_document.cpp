#include "suite/tenlor/xml_document.h"

#include <sstream>

#include "suite/tenlor/xml_text.h"

void XMLDocumentClass::createDoc(std::string_view root) {
  document_.reset();
  open_ = document_.append_child(std::string(root).c_str());
}

void XMLDocumentClass::addData(std::string_view value, std::string_view element) {
  open_.append_child(std::string(element).c_str()).text().set(xmlCharacters(value).c_str());
}

void XMLDocumentClass::addAttribute(std::string_view name, std::string_view value) {
  open_.append_attribute(std::string(name).c_str()).set_value(xmlCharacters(value).c_str());
}

void XMLDocumentClass::setText(std::string_view value) { open_.text().set(xmlCharacters(value).c_str()); }

void XMLDocumentClass::openSection(std::string_view name) { open_ = open_.append_child(std::string(name).c_str()); }

void XMLDocumentClass::closeSection() {
  if (open_ != document_.document_element()) open_ = open_.parent();
}

std::string XMLDocumentClass::getFormattedXmlString() const {
  std::ostringstream text;
  document_.save(text, "  ", pugi::format_indent | pugi::format_no_declaration);
  return escapeCarriageReturns(text.str());
}

bool XMLDocumentClass::createDom(std::string_view text) {
  open_ = pugi::xml_node();
  return static_cast<bool>(document_.load_buffer(text.data(), text.size()));
}

// `XMLDocumentClass`: builds a data document element by element, or reads a request text.
//
// Building: createDoc(root), then addData(value, element) appends a child to the open section,
// openSection(name)/closeSection() nest, addAttribute(name, value) sets an attribute of the open
// section. getFormattedXmlString renders the document indented, without declaration. Values pass
// xmlCharacters (xml_text.h) and are escaped as XML text, so the document is well-formed XML in
// whole UTF-8 whatever they hold.
//
// Reading: createDom(text) parses a request; false when it is no well-formed XML.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

class XMLDocumentClass {
 public:
  void createDoc(std::string_view root);
  void addData(std::string_view value, std::string_view element);
  void addAttribute(std::string_view name, std::string_view value);
  // The text of the open section.
  void setText(std::string_view value);
  void openSection(std::string_view name);
  void closeSection();
  std::string getFormattedXmlString() const;

  bool createDom(std::string_view text);
  pugi::xml_node root() const { return document_.document_element(); }

 private:
  pugi::xml_document document_;
  pugi::xml_node open_;
};

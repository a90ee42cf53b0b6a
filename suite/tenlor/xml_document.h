// `XMLDocumentClass`: builds a data document element by element, or reads a request text.
//
// Building: createDoc(root), then addData(value, element) appends a child to the open section,
// openSection(name)/closeSection() nest, addAttribute(name, value) sets an attribute of the open
// section, setText(value) its text. getFormattedXmlString renders the document built, indented
// by two blanks a level, each element on a line of its own (an element with a text and nothing
// else on one line, an empty one as "<name />"), without declaration. The text is written as the
// document is built, each value passing appendXml (xml_text.h) once, so the document is
// well-formed XML in whole UTF-8 whatever the values hold.
//
// Reading: createDom(text) parses a request; false when it is no well-formed XML. A document read
// is for reading only: getFormattedXmlString renders what was built.
#pragma once

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

class XMLDocumentClass {
 public:
  void createDoc(std::string_view root);
  void addData(std::string_view value, std::string_view element);
  void addAttribute(std::string_view name, std::string_view value);
  // The text of the open section; a second call replaces the first.
  void setText(std::string_view value);
  void openSection(std::string_view name);
  void closeSection();
  std::string getFormattedXmlString() const;

  bool createDom(std::string_view text);
  pugi::xml_node root() const { return document_.document_element(); }

 private:
  // A section of the document whose end tag is still to be written.
  struct Section {
    std::string name;
    std::size_t attributesEnd = 0;  // where its next attribute goes
    bool empty = true;              // nothing inside yet: its start tag is left open for attributes
    std::size_t textAt = 0;         // its text, once set: where it starts and its length
    std::size_t textLength = 0;
    bool hasText = false;
  };

  void startSection(std::string_view name);
  void beginContent();
  void lineBreak(std::string& text, std::size_t depth) const;
  void endSection(std::string& text, const Section& section, std::size_t depth, bool& breakBeforeTag) const;

  std::string text_;             // the document so far
  std::vector<Section> open_;    // the sections not ended, the root first
  bool breakBeforeTag_ = false;  // the next tag starts a line (not after a text)
  pugi::xml_document document_;  // a document read
};

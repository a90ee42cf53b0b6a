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
// A document made `asMessage` is the message of a result list (result_list.h): its text is
// written as that list carries it, markup and values escaped once more as text (appendXml) as
// they are written, so that the list takes it as it stands instead of escaping the whole
// document a second time. Its getFormattedXmlString is that escaped text. Element and attribute
// names are XML names, which no escaping changes: they are written as they stand.
//
// The text's memory is the thread's: a document takes over what the thread's last document
// used and leaves it for the next (up to keptTextCapacity), so that a thread that answers large
// documents call after call writes them into memory it already has. A document whose text is
// taken (takeAsText) hands its memory over with it; the thread's next document then reserves as
// much at once, so that it is written into one block reserved once.
//
// Reading: createDom(text) parses a request; false when it is no well-formed XML. A document read
// is for reading only: getFormattedXmlString renders what was built.
#pragma once

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "suite/tenlor/text_block.h"
#include "suite/tenlor/xml_text.h"

class XMLDocumentClass {
 public:
  // How the text is written: as XML, or as the text of a result's message.
  enum class Written { asXml, asMessage };
  // The most memory of a document's text a thread keeps for its next document.
  static constexpr std::size_t keptTextCapacity = std::size_t{16} << 20;

  explicit XMLDocumentClass(Written written = Written::asXml);
  ~XMLDocumentClass();
  XMLDocumentClass(const XMLDocumentClass&) = delete;
  XMLDocumentClass& operator=(const XMLDocumentClass&) = delete;

  void createDoc(std::string_view root);
  void addData(std::string_view value, std::string_view element);
  void addAttribute(std::string_view name, std::string_view value);
  // The text of the open section; a second call replaces the first.
  void setText(std::string_view value);
  void openSection(std::string_view name);
  void closeSection();
  std::string getFormattedXmlString() const;
  // Appends getFormattedXmlString as the text of an element, then `after` as it stands: the
  // document as it stands when written asMessage (memory reserved once for all of it), else
  // escaped by appendXml.
  // `out` is a std::string or a TextBlock.
  template <class Out>
  void appendAsText(Out& out, std::string_view after) const;
  // The text appendAsText appends, with `before` ahead of it and `after` behind it: for a document
  // written asMessage, in the document's own block, which is handed over (no copy of the text is
  // made; the document is empty after it); for another, a new block.
  TextBlock takeAsText(std::string_view before, std::string_view after);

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
  template <class Out>
  void lineBreak(Out& text, std::size_t depth) const;
  template <class Out>
  void endSection(Out& text, const Section& section, std::size_t depth, bool& breakBeforeTag) const;
  // The end tags of the sections still open and the final line end, as written.
  std::string endTags() const;
  // "<", "</" and ">" of the markup as written.
  std::string_view lessThan() const { return lessThan_; }
  std::string_view endTagStart() const { return endTagStart_; }
  std::string_view greaterThan() const { return greaterThan_; }
  XmlPlace placeOf(XmlPlace place) const;

  Written written_;
  std::string_view lessThan_;
  std::string_view endTagStart_;
  std::string_view greaterThan_;
  TextBlock text_;               // the document so far, as written
  std::vector<Section> open_;    // the sections not ended, the root first
  bool breakBeforeTag_ = false;  // the next tag starts a line (not after a text)
  pugi::xml_document document_;  // a document read
};

// The class library's XML texts written in one pass (filter, escapes and carriage returns
// together) are, byte for byte, what the same documents and result lists are when built with
// pugixml from values filtered first and their carriage returns escaped after: the answers the
// hosts know, for every text, hostile or not.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "suite/tenlor/result_list.h"
#include "suite/tenlor/utf8_text.h"
#include "suite/tenlor/xml_document.h"

namespace {

// What XML 1.0 carries of a value, character by character, the rest as U+FFFD.
std::string carried(std::string_view value) {
  std::string result;
  for (std::size_t at = 0; at < value.size();) {
    std::size_t length = utf8CharacterLength(value, at);
    std::string_view character = value.substr(at, length == 0 ? 1 : length);
    auto first = static_cast<unsigned char>(character[0]);
    bool carries = length != 0 && (length > 1 ? character != "\xEF\xBF\xBE" && character != "\xEF\xBF\xBF"
                                              : first >= 0x20 || first == '\t' || first == '\n' || first == '\r');
    result += carries ? character : replacementCharacter;
    at += character.size();
  }
  return result;
}

std::string carriageReturnsEscaped(const std::string& text) {
  std::string result;
  for (char c : text) result += c == '\r' ? std::string("&#13;") : std::string(1, c);
  return result;
}

std::string saved(const pugi::xml_document& document, unsigned flags, const char* indent) {
  std::ostringstream text;
  document.save(text, indent, flags | pugi::format_no_declaration);
  return carriageReturnsEscaped(text.str());
}

// The same building steps on a pugixml tree.
struct PugiDocument {
  void createDoc(std::string_view root) {
    document.reset();
    open = document.append_child(std::string(root).c_str());
  }
  void addData(std::string_view value, std::string_view element) {
    open.append_child(std::string(element).c_str()).text().set(carried(value).c_str());
  }
  void addAttribute(std::string_view name, std::string_view value) {
    open.append_attribute(std::string(name).c_str()).set_value(carried(value).c_str());
  }
  void setText(std::string_view value) { open.text().set(carried(value).c_str()); }
  void openSection(std::string_view name) { open = open.append_child(std::string(name).c_str()); }
  void closeSection() {
    if (open != document.document_element()) open = open.parent();
  }
  std::string getFormattedXmlString() const { return saved(document, pugi::format_indent, "  "); }

  pugi::xml_document document;
  pugi::xml_node open;
};

std::vector<std::string> texts() {
  std::vector<std::string> all = {"",
                                  "Harbour",
                                  "\x01",
                                  "a\x1F"
                                  "b\x7F",
                                  std::string("a\0b", 3),
                                  "\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD",
                                  "\xC3",
                                  "\xFF\xFE",
                                  "\xED\xA0\x80",
                                  "\xC0\xAF",
                                  "\xF4\x90\x80",
                                  "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                                  "<&]]>\"'\r\n",
                                  "tab\tline\nreturn\r\nend\r",
                                  "&#13; &amp; &lt;"};
  return all;
}

// Every way the exports build a document, with `value` in each place a value goes.
template <class Document>
void build(Document& document, std::string_view value) {
  document.createDoc("Root");
  document.addData(value, "First");
  document.openSection("Info");
  document.addAttribute("Code", value);
  document.addData(value, "Inner");
  document.openSection("Empty");
  document.closeSection();
  document.openSection("Labelled");
  document.addAttribute("Visible", "Y");
  document.setText(value);
  document.closeSection();
  document.addAttribute("Late", value);  // after the section's children
  document.closeSection();
  document.openSection("Mixed");
  document.setText(value);
  document.addData("x", "After");
  document.setText("again " + std::string(value));
  document.closeSection();
  document.closeSection();  // the root stays open
  document.addData(value, "Last");
  document.openSection("Deep");
  document.openSection("Deeper");
  document.addData(value, "Leaf");  // both left open: the rendering ends them
}

template <class Document>
std::string built(std::string_view value) {
  Document document;
  build(document, value);
  return document.getFormattedXmlString();
}

TEST(XmlText, DocumentsAreWhatPugixmlWritesOfTheFilteredValues) {
  for (const std::string& value : texts()) {
    EXPECT_EQ(built<XMLDocumentClass>(value), built<PugiDocument>(value)) << value;
  }
  XMLDocumentClass bare;
  PugiDocument bareReference;
  EXPECT_EQ(bare.getFormattedXmlString(), bareReference.getFormattedXmlString());
  bare.createDoc("Cities");
  bareReference.createDoc("Cities");
  EXPECT_EQ(bare.getFormattedXmlString(), bareReference.getFormattedXmlString());
  EXPECT_EQ(bare.getFormattedXmlString(), "<Cities />\n");
}

TEST(XmlText, ResultListsAreWhatPugixmlWritesOfTheFilteredMessages) {
  auto reference = [](const std::vector<ResultClass>& results) {
    pugi::xml_document document;
    pugi::xml_node list = document.append_child("ResultList");
    for (const ResultClass& result : results) {
      pugi::xml_node node = list.append_child("Result");
      node.append_child("Success").text().set(static_cast<unsigned>(result.Success));
      node.append_child("Message").text().set(carried(result.Message).c_str());
    }
    return saved(document, pugi::format_raw, "");
  };
  std::vector<ResultClass> all;
  for (const std::string& text : texts()) {
    std::vector<ResultClass> one = {{1, text}};
    ResultListClass list;
    list.addResult(one.front());
    EXPECT_EQ(list.getResultXmlString(), reference(one)) << text;
    all.push_back({0, built<XMLDocumentClass>(text)});
  }
  ResultListClass list;
  for (const ResultClass& result : all) list.addResult(result);
  EXPECT_EQ(list.getResultXmlString(), reference(all));
  EXPECT_EQ(ResultListClass().getResultXmlString(), reference({}));
}

// A document written as a message, or as XML, makes in one pass the result list whose message is
// the document as XML; a document kept from the thread's last one starts empty.
TEST(XmlText, DocumentsWrittenAsMessagesMakeTheResultListsOfTheirXml) {
  for (const std::string& value : texts()) {
    ResultListClass list;
    list.addResult({1, built<XMLDocumentClass>(value)});
    for (auto written : {XMLDocumentClass::Written::asXml, XMLDocumentClass::Written::asMessage}) {
      XMLDocumentClass document(written);
      build(document, value);
      EXPECT_EQ(ResultListClass::oneResultXmlString(1, document), list.getResultXmlString()) << value;
    }
  }
  for (auto written : {XMLDocumentClass::Written::asXml, XMLDocumentClass::Written::asMessage}) {
    XMLDocumentClass bare(written);
    EXPECT_EQ(ResultListClass::oneResultXmlString(0, bare),
              "<ResultList><Result><Success>0</Success><Message>"
              "</Message></Result></ResultList>");
    bare.createDoc("Cities");
    EXPECT_EQ(ResultListClass::oneResultXmlString(1, bare),
              "<ResultList><Result><Success>1</Success><Message>"
              "&lt;Cities /&gt;\n</Message></Result></ResultList>");
  }
}

// A value escaped for its place inside a message's text is the value escaped for its place and
// then escaped again as text.
TEST(XmlText, ValuesInAMessagesTextAreEscapedTwice) {
  auto escaped = [](std::string_view value, XmlPlace place) {
    std::string out;
    appendXml(out, value, place);
    return out;
  };
  for (const std::string& value : texts()) {
    EXPECT_EQ(escaped(value, XmlPlace::textInText), escaped(escaped(value, XmlPlace::text), XmlPlace::text)) << value;
    EXPECT_EQ(escaped(value, XmlPlace::attributeInText), escaped(escaped(value, XmlPlace::attribute), XmlPlace::text))
        << value;
  }
}

}  // namespace

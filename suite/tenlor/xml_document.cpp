#include "suite/tenlor/xml_document.h"

#include "suite/tenlor/xml_text.h"

void XMLDocumentClass::createDoc(std::string_view root) {
  text_.clear();
  open_.clear();
  breakBeforeTag_ = false;
  startSection(root);
}

void XMLDocumentClass::addData(std::string_view value, std::string_view element) {
  openSection(element);
  setText(value);
  closeSection();
}

void XMLDocumentClass::addAttribute(std::string_view name, std::string_view value) {
  if (open_.empty()) return;
  std::string attribute = " ";
  attribute += name;
  attribute += "=\"";
  appendXml(attribute, value, XmlPlace::attribute);
  attribute += '"';
  Section& section = open_.back();
  text_.insert(section.attributesEnd, attribute);
  section.attributesEnd += attribute.size();
  if (section.hasText) section.textAt += attribute.size();
}

void XMLDocumentClass::setText(std::string_view value) {
  if (open_.empty()) return;
  Section& section = open_.back();
  std::string escaped;
  appendXml(escaped, value, XmlPlace::text);
  if (section.hasText) {
    text_.replace(section.textAt, section.textLength, escaped);
  } else {
    beginContent();
    section.textAt = text_.size();
    text_ += escaped;
    section.hasText = true;
    breakBeforeTag_ = false;
  }
  section.textLength = escaped.size();
}

void XMLDocumentClass::openSection(std::string_view name) {
  if (open_.empty()) return;
  beginContent();
  if (breakBeforeTag_) lineBreak(text_, open_.size());
  startSection(name);
}

void XMLDocumentClass::closeSection() {
  if (open_.size() < 2) return;  // the root stays open
  endSection(text_, open_.back(), open_.size() - 1, breakBeforeTag_);
  open_.pop_back();
}

std::string XMLDocumentClass::getFormattedXmlString() const {
  if (open_.empty()) return text_;
  std::string text = text_;
  bool breakBeforeTag = breakBeforeTag_;
  for (std::size_t depth = open_.size(); depth-- > 0;) endSection(text, open_[depth], depth, breakBeforeTag);
  text += '\n';
  return text;
}

bool XMLDocumentClass::createDom(std::string_view text) {
  return static_cast<bool>(document_.load_buffer(text.data(), text.size()));
}

void XMLDocumentClass::startSection(std::string_view name) {
  text_ += '<';
  text_ += name;
  open_.push_back({std::string(name), text_.size()});
  breakBeforeTag_ = true;
}

// The open section gets content: its start tag ends.
void XMLDocumentClass::beginContent() {
  Section& section = open_.back();
  if (!section.empty) return;
  text_ += '>';
  section.empty = false;
}

void XMLDocumentClass::lineBreak(std::string& text, std::size_t depth) const {
  text += '\n';
  text.append(2 * depth, ' ');
}

void XMLDocumentClass::endSection(std::string& text, const Section& section, std::size_t depth,
                                  bool& breakBeforeTag) const {
  if (section.empty) {
    text += " />";
  } else {
    if (breakBeforeTag) lineBreak(text, depth);
    text += "</";
    text += section.name;
    text += '>';
  }
  breakBeforeTag = true;
}

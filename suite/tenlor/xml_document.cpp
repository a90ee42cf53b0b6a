/*
 * Builds an XML document as one growing text, beside a stack of open sections that records where
 * each one's attributes and text stand. A start tag lacks its closing bracket until content
 * arrives, which is how a section can still end as an empty element. The end tags of open sections
 * are worked out on demand, so the document can be rendered midway and then built further. Until
 * createDoc has pushed the root, the other building calls do nothing. Two thread-local values
 * carry memory and an expected size from one document to the next.
 */
#include "suite/tenlor/xml_document.h"

#include <algorithm>
#include <utility>

namespace {

// The memory of the thread's last document text, for its next document.
TextBlock& keptText() {
  thread_local TextBlock kept;
  return kept;
}

// The size of the thread's last text handed over with its memory: what its next document reserves.
std::size_t& handedOverSize() {
  thread_local std::size_t size = 0;
  return size;
}

}  // namespace

XMLDocumentClass::XMLDocumentClass(Written written)
    : written_(written),
      lessThan_(written == Written::asXml ? "<" : "&lt;"),
      endTagStart_(written == Written::asXml ? "</" : "&lt;/"),
      greaterThan_(written == Written::asXml ? ">" : "&gt;") {
  // The swap leaves the thread's store without a block while this document lives, so a second
  // document alive on the same thread starts with none.
  text_.swap(keptText());
  text_.clear();
  text_.reserve(handedOverSize());
}

XMLDocumentClass::~XMLDocumentClass() {
  TextBlock& kept = keptText();
  // The larger of the two blocks is kept, the other freed with this document; a block above the
  // limit is never stored.
  if (text_.capacity() > kept.capacity() && text_.capacity() <= keptTextCapacity) {
    text_.clear();
    kept.swap(text_);
  }
}

void XMLDocumentClass::createDoc(std::string_view root) {
  text_.clear();
  open_.clear();
  breakBeforeTag_ = false;
  startSection(root);
}

// openSection, setText and closeSection in one: an element that ends at once keeps no section.
void XMLDocumentClass::addData(std::string_view value, std::string_view element) {
  if (open_.empty()) return;
  beginContent();
  // The flag is false right after a text, where a line break would become part of that text.
  if (breakBeforeTag_) lineBreak(text_, open_.size());
  text_ += lessThan();
  text_ += element;
  text_ += greaterThan();
  appendXml(text_, value, placeOf(XmlPlace::text));
  text_ += endTagStart();
  text_ += element;
  text_ += greaterThan();
  breakBeforeTag_ = true;
}

void XMLDocumentClass::addAttribute(std::string_view name, std::string_view value) {
  if (open_.empty()) return;
  std::string attribute = " ";
  attribute += name;
  attribute += "=\"";
  appendXml(attribute, value, placeOf(XmlPlace::attribute));
  attribute += '"';
  Section& section = open_.back();
  text_.insert(section.attributesEnd, attribute);
  section.attributesEnd += attribute.size();
  // The insertion pushes this section's text back. The offsets of the outer sections all lie ahead
  // of it and stay valid, as does this section's start.
  if (section.hasText) section.textAt += attribute.size();
}

void XMLDocumentClass::setText(std::string_view value) {
  if (open_.empty()) return;
  Section& section = open_.back();
  if (section.hasText) {
    std::string escaped;
    appendXml(escaped, value, placeOf(XmlPlace::text));
    // Only the recorded span is exchanged. Attributes stand before it and children added since
    // stand after it, so no other stored offset changes.
    text_.replace(section.textAt, section.textLength, escaped);
    section.textLength = escaped.size();
    return;
  }
  beginContent();
  // Taken after beginContent(), or the bracket that ends the start tag would count as text and be
  // lost on a replacement.
  section.textAt = text_.size();
  appendXml(text_, value, placeOf(XmlPlace::text));
  section.textLength = text_.size() - section.textAt;
  section.hasText = true;
  breakBeforeTag_ = false;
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

std::string XMLDocumentClass::getFormattedXmlString() const { return std::string(text_.view()) + endTags(); }

template <class Out>
void XMLDocumentClass::appendAsText(Out& out, std::string_view after) const {
  std::string tags = endTags();
  if (written_ == Written::asMessage) {
    out.reserve(out.size() + text_.size() + tags.size() + after.size());
    out += text_.view();
    out += tags;
  } else {
    appendXml(out, text_.view(), XmlPlace::text);
    appendXml(out, tags, XmlPlace::text);
  }
  out += after;
}

TextBlock XMLDocumentClass::takeAsText(std::string_view before, std::string_view after) {
  std::string tags = endTags();
  if (written_ != Written::asMessage) {
    // Its markup is escaped as the text it becomes: written anew.
    TextBlock escaped(before);
    appendAsText(escaped, after);
    return escaped;
  }
  // One reservation for all four parts keeps the insertion and the two appends from moving the
  // block again.
  text_.reserve(before.size() + text_.size() + tags.size() + after.size());
  text_.insert(0, before);
  text_ += tags;
  text_ += after;
  // Inserting `before` has shifted the text, so the sections' offsets no longer fit. With the
  // stack empty, building calls do nothing until createDoc.
  open_.clear();
  breakBeforeTag_ = false;
  // Read before the move below, which leaves text_ with size 0.
  handedOverSize() = std::min(text_.size(), keptTextCapacity);
  return std::move(text_);
}

template void XMLDocumentClass::appendAsText(std::string& out, std::string_view after) const;

bool XMLDocumentClass::createDom(std::string_view text) {
  // pugixml parses its own copy of the buffer, so `text` need not outlive the call.
  return static_cast<bool>(document_.load_buffer(text.data(), text.size()));
}

void XMLDocumentClass::startSection(std::string_view name) {
  text_ += lessThan();
  text_ += name;
  // The recorded offset is just behind the name, where the first attribute goes.
  open_.push_back({std::string(name), text_.size()});
  breakBeforeTag_ = true;
}

// The open section gets content: its start tag ends.
void XMLDocumentClass::beginContent() {
  Section& section = open_.back();
  if (!section.empty) return;
  text_ += greaterThan();
  section.empty = false;
}

// Line ends and blanks are the same as XML and as a message's text.
template <class Out>
void XMLDocumentClass::lineBreak(Out& text, std::size_t depth) const {
  static constexpr std::string_view lineEndAndIndent = "\n                                ";
  // Depth 3 takes seven bytes of the constant: the line end and six blanks.
  std::size_t indent = 2 * depth;
  if (indent < lineEndAndIndent.size()) {
    text += lineEndAndIndent.substr(0, indent + 1);
  } else {
    text += '\n';
    text.append(indent, ' ');
  }
}

// The flag is a reference so that closeSection() updates the document's own, while endTags()
// passes a copy and leaves the document unchanged.
template <class Out>
void XMLDocumentClass::endSection(Out& text, const Section& section, std::size_t depth, bool& breakBeforeTag) const {
  if (section.empty) {
    text += " /";
    text += greaterThan();
  } else {
    if (breakBeforeTag) lineBreak(text, depth);
    text += endTagStart();
    text += section.name;
    text += greaterThan();
  }
  breakBeforeTag = true;
}

std::string XMLDocumentClass::endTags() const {
  std::string tags;
  if (open_.empty()) return tags;
  bool breakBeforeTag = breakBeforeTag_;
  // Innermost first: with three sections open, depth runs 2, 1, 0.
  for (std::size_t depth = open_.size(); depth-- > 0;) endSection(tags, open_[depth], depth, breakBeforeTag);
  tags += '\n';
  return tags;
}

XmlPlace XMLDocumentClass::placeOf(XmlPlace place) const {
  if (written_ == Written::asXml) return place;
  return place == XmlPlace::attribute ? XmlPlace::attributeInText : XmlPlace::textInText;
}

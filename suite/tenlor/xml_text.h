// XML texts as the class library renders them: every value of an answer is written through
// appendXml, so that every answer is well-formed XML 1.0 in whole UTF-8 that any strict reader
// accepts, and a value XML can carry reads back unchanged.
#pragma once

#include <string>
#include <string_view>

// Where a value stands: the text of an element, or the value of an attribute in double quotes;
// or either of them in a document that is itself the text of another element (a document
// written as the message of a result list), where the value escaped for its place is escaped
// once more as text.
enum class XmlPlace { text, attribute, textInText, attributeInText };

// Appends `value` to `out` as it is written at `place`, in one pass over it:
// - every character XML 1.0 cannot carry, not even as a reference (the control characters other
//   than TAB, LF and CR, and the non-characters U+FFFE and U+FFFF), and every byte that does not
//   begin a well-formed UTF-8 character becomes U+FFFD, one for each;
// - "&" and "<" are written "&amp;" and "&lt;"; in a text also ">" as "&gt;", in an attribute '"'
//   as "&quot;";
// - a carriage return is written "&#13;", since a reader would otherwise turn a line end "\r\n" of
//   the value into "\n"; in an attribute TAB and LF are references too ("&#09;", "&#10;"), which a
//   reader would otherwise turn into blanks;
// - everything else is kept as it is.
// At textInText and attributeInText the result is that of text or attribute written again at
// text ("<" becomes "&amp;lt;", a carriage return "&amp;#13;").
// `out` is a std::string or a TextBlock (text_block.h).
template <class Out>
void appendXml(Out& out, std::string_view value, XmlPlace place);

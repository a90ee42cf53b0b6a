/*
 * Splits INI text into lines that each keep their own line end, so joining them gives the input
 * back, and answers lookups by scanning them. classify gives every line, parsed or new, the kind
 * and name that findSection and findKey match on; get, keys and set build on those two. set edits
 * the list in memory only, and text joins it again.
 */
#include "runtime/sys/ini_document.h"

#include "runtime/sys/text_case.h"

namespace rt {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text) {
  std::size_t start = text.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// Strips one matching pair only; the size test keeps a lone quote character as it is.
std::string_view unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

bool holdsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool isPadded(std::string_view name) { return name.empty() || trim(name).size() != name.size(); }

}  // namespace

IniDocument::IniDocument(std::string_view text) {
  byteOrderMark_ = text.starts_with(kByteOrderMark);
  if (byteOrderMark_) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    std::size_t cut = text.find('\n');
    Line line;
    line.text = text.substr(0, cut);
    if (cut != std::string_view::npos) {
      bool crlf = !line.text.empty() && line.text.back() == '\r';
      if (crlf) line.text.pop_back();
      line.end = crlf ? "\r\n" : "\n";
    }
    text.remove_prefix(cut == std::string_view::npos ? text.size() : cut + 1);
    // The list is empty only for the first line, so later lines with another end do not change the
    // choice.
    if (lines_.empty() && !line.end.empty()) lineEnd_ = line.end;
    classify(line);
    lines_.push_back(std::move(line));
  }
}

IniDocument::Line IniDocument::newLine(std::string text) const {
  Line line;
  line.text = std::move(text);
  line.end = lineEnd_;
  classify(line);
  return line;
}

void IniDocument::classify(Line& line) {
  line.kind = Line::other;
  line.name.clear();
  std::string_view body = line.text;
  // For an empty or blank line the search gives npos; the clamp to the size keeps substr from
  // throwing.
  body = body.substr(std::min(body.size(), body.find_first_not_of(kBlanks)));
  if (body.starts_with('[')) {
    std::size_t close = body.find(']');
    if (close != std::string_view::npos) {
      line.kind = Line::section;
      line.name = trim(body.substr(1, close - 1));
    }
  } else if (!body.starts_with(';')) {
    std::size_t equals = body.find('=');
    if (equals != std::string_view::npos) {
      line.kind = Line::key;
      line.name = trim(body.substr(0, equals));
    }
  }
}

std::optional<IniDocument::Place> IniDocument::findSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != Line::section || !equalsIgnoreCase(lines_[i].name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && lines_[end].kind != Line::section) ++end;
    return Place{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKey(const Place& place, std::string_view key) const {
  for (std::size_t i = place.header + 1; i < place.end; ++i)
    if (lines_[i].kind == Line::key && equalsIgnoreCase(lines_[i].name, key)) return i;
  return std::nullopt;
}

std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
  if (section.empty() || key.empty()) return std::nullopt;
  auto place = findSection(section);
  if (!place) return std::nullopt;
  auto index = findKey(*place, key);
  if (!index) return std::nullopt;
  std::string_view text = lines_[*index].text;
  // Cuts at the first "=", as classify did. Trimming before unquoting keeps blanks inside the
  // quotes.
  return std::string(unquote(trim(text.substr(text.find('=') + 1))));
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
  std::vector<std::string> names;
  auto place = findSection(section);
  if (!place) return names;
  // findKey returns the first match, so a repeated name passes only at its first line.
  for (std::size_t i = place->header + 1; i < place->end; ++i)
    if (lines_[i].kind == Line::key && !lines_[i].name.empty() && findKey(*place, lines_[i].name) == i)
      names.push_back(lines_[i].name);
  return names;
}

bool IniDocument::set(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
  // All checks come before any change. A key "a=b" with value "c", for instance, would read back
  // as key "a" with value "b=c".
  if (isPadded(section) || isPadded(key) || holdsLineBreak(section) || holdsLineBreak(key) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos || key.starts_with(';') ||
      key.starts_with('[') || (value && holdsLineBreak(*value)))
    return false;
  auto place = findSection(section);
  auto index = place ? findKey(*place, key) : std::nullopt;
  // Removing a key that is not there counts as success.
  if (!value) {
    if (index) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
    return true;
  }
  if (index) {
    Line& line = lines_[*index];
    // The line is rebuilt without its old blanks or quotes: "  Path = x" set to "y" becomes
    // "Path=y".
    line.text = line.name + "=" + std::string(*value);
    classify(line);
    return true;
  }
  // Without this, a line added after an unterminated last line would run into it.
  if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = lineEnd_;
  Line entry = newLine(std::string(key) + "=" + std::string(*value));
  if (place) {
    // Steps back over trailing blank lines, but never above the header: with the header at 0, a
    // key at 1, a blank at 2 and end 3, the entry goes in at 2.
    std::size_t after = place->end;
    while (after > place->header + 1 && trim(lines_[after - 1].text).empty()) --after;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after), std::move(entry));
    return true;
  }
  if (!lines_.empty() && !trim(lines_.back().text).empty()) lines_.push_back(newLine(""));
  lines_.push_back(newLine("[" + std::string(section) + "]"));
  lines_.push_back(std::move(entry));
  return true;
}

std::string IniDocument::text() const {
  std::string out(byteOrderMark_ ? kByteOrderMark : std::string_view());
  for (const Line& line : lines_) out += line.text + line.end;
  return out;
}

}  // namespace rt

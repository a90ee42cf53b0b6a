/*
 * Turns a list's format text into column records, writes a column back as text, and finds the
 * field that holds the tree level. A reader walks the text from left to right with one shared
 * position, which each parsing step moves past what it has read. A column ends at the first
 * character that fits none of its parts, and the next column must start there with a digit. A step
 * that cannot go on throws ListFormatError, so the caller gets the columns of the whole text or
 * none.
 */
#include "runtime/ui/list_format.h"

#include <cctype>
#include <string>

namespace rt::ui {
namespace {

class FormatReader {
 public:
  explicit FormatReader(std::string_view text) : text_(text) {}

  std::vector<ListColumn> columns() {
    std::vector<ListColumn> result;
    while (pos_ < text_.size()) result.push_back(column());
    return result;
  }

 private:
  ListColumn column() {
    ListColumn c;
    if (!std::isdigit(peek())) fail("a column must start with its width");
    c.width = number();
    if (isAlign(peek())) c.align = static_cast<Align>(text_[pos_++]);
    c.indent = indent();
    // The marks may come in any order. The default case ends the loop without moving on, so the
    // character it met is left for the header, the picture or the next column.
    for (bool more = true; more && pos_ < text_.size();) {
      switch (peek()) {
        case '|': c.right_border = true; break;
        case '_': c.underline = true; break;
        case 'M': c.resizable = true; break;
        case '*': c.colours = true; break;
        case 'T':
          c.tree = true;
          ++pos_;
          treeOptions();
          // Skips the `++pos_` below, as the "T" and its options have already been passed.
          continue;
        default: more = false; continue;
      }
      ++pos_;
    }
    if (peek() == '~') {
      c.header = quoted('~');
      // A header without its own letter follows its column, but Decimal becomes Right:
      // "40D~Total~" gets a right-aligned header.
      c.header_align = c.align == Align::Decimal ? Align::Right : c.align;
      if (isAlign(peek()) && peek() != 'D') c.header_align = static_cast<Align>(text_[pos_++]);
      // The header's indent is read only to get past it; `c.indent` keeps the column's own.
      indent();
    }
    // The stored picture keeps its leading "@" and drops the closing one: "@s30@" becomes "@s30".
    // listFormatText adds the closing "@" again.
    if (peek() == '@') c.picture = "@" + quoted('@');
    return c;
  }

  // Gives '\0' at the end of the text, which matches no mark and no digit, so callers need no
  // bounds check of their own.
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  static bool isAlign(char c) { return c == 'L' || c == 'C' || c == 'R' || c == 'D'; }

  int number() {
    int n = 0;
    while (std::isdigit(peek())) n = n * 10 + (text_[pos_++] - '0');
    return n;
  }

  int indent() {
    if (peek() != '(') return 0;
    ++pos_;
    bool negative = peek() == '-';
    if (negative) ++pos_;
    int n = number();
    if (peek() != ')') fail("an indent must end with ')'");
    ++pos_;
    return negative ? -n : n;
  }

  // A tree's drawing options ("T(R)": how its lines and boxes are drawn) are read over: the
  // fronts draw every tree one way.
  void treeOptions() {
    if (peek() != '(') return;
    std::size_t end = text_.find(')', pos_);
    if (end == std::string_view::npos) fail("tree options must end with ')'");
    pos_ = end + 1;
  }

  // The text up to the closing mark; the picture keeps its closing "@" out, header marks too.
  std::string quoted(char mark) {
    std::size_t end = text_.find(mark, pos_ + 1);
    if (end == std::string_view::npos) fail(std::string("missing closing '") + mark + "'");
    std::string inner(text_.substr(pos_ + 1, end - pos_ - 1));
    pos_ = end + 1;
    return inner;
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw ListFormatError("list format \"" + std::string(text_) + "\" at " + std::to_string(pos_ + 1) + ": " + what);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<ListColumn> parseListFormat(std::string_view format) { return FormatReader(format).columns(); }

std::string listFormatText(const ListColumn& c) {
  std::string text = std::to_string(c.width) + static_cast<char>(c.align);
  if (c.indent) text += "(" + std::to_string(c.indent) + ")";
  if (c.right_border) text += "|";
  if (c.underline) text += "_";
  if (c.resizable) text += "M";
  if (c.colours) text += "*";
  if (c.tree) text += "T";
  if (!c.header.empty()) text += "~" + c.header + "~" + static_cast<char>(c.header_align);
  if (!c.picture.empty()) text += c.picture + "@";
  return text;
}

std::size_t treeLevelField(const std::vector<ListColumn>& columns) {
  std::size_t field = 0;
  for (const ListColumn& column : columns) {
    // A "*" column takes its own field and four colour fields. With "*" on the first column and
    // "T" on the second, the sum is 5 + 1 = 6 and the level is in field 7.
    field += column.colours ? 5 : 1;
    if (column.tree) return field + 1;
  }
  return 0;
}

}  // namespace rt::ui

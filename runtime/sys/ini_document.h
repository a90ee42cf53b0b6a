#pragma once
// The text of one INI file, read and changed line by line as the Windows profile functions do.
//
// Reading:
// - A line is a section header when, after leading blanks and tabs, it starts with "[" and holds
//   a "]": the name is what lies between them, blanks and tabs cut; the rest of the line is
//   ignored. A line that starts with "[" but has no "]" is no header: it is kept and ignored, and
//   the lines after it still belong to the section before it.
// - A line whose first non-blank character is ";" is a comment.
// - Any other line with "=" is a key: its name is the text before the first "=", its value the
//   text after it, both with blanks and tabs cut at both ends; a value wholly enclosed in a pair
//   of double or single quotes loses them. Lines with no "=" are kept and ignored, and so are keys
//   before the first section.
// - Sections and keys are matched without regard to case. When a section or a key appears twice,
//   the first wins, for reading and for writing; the later ones are kept as they are.
// - Lines end at LF; a CR before it is dropped. Every other byte, NUL and bytes of other
//   encodings included, is an ordinary character. A UTF-8 byte order mark at the start is kept
//   and ignored. Lines may be of any length.
//
// Writing changes only the line of the key concerned: everything else (comments, blank lines,
// unknown lines, spelling and order of other keys) stays as it was. A written key keeps the
// spelling of its name already in the file; a new key goes after the last non-blank line of its
// section; a new section goes at the end, after a blank line. Every line keeps its own line end;
// new lines take that of the first line (CR LF or LF), or LF in a new text. A text read and
// written back unchanged is the same, byte for byte.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(std::string_view text);

  // The value of a key, or nothing when the section or key is missing.
  std::optional<std::string> get(std::string_view section, std::string_view key) const;

  // The names of the keys of a section, in file order, each name once (its first spelling).
  std::vector<std::string> keys(std::string_view section) const;

  // Writes a key's value, or removes the key when value is nothing. False (and nothing changed)
  // for a name or value that the file could not hold: an empty or padded section or key name, a
  // line break anywhere, a "]" in the section, an "=" in the key, or a key starting with ";" or "[".
  bool set(std::string_view section, std::string_view key, std::optional<std::string_view> value);

  // The whole text, ready to be written to the file.
  std::string text() const;

 private:
  struct Line {
    std::string text;
    std::string end;  // "\r\n", "\n", or empty for a last line with no line end
    enum Kind { other, section, key } kind = other;
    std::string name;  // the section's or key's name
  };
  struct Place {
    std::size_t header;  // index of the section's header line
    std::size_t end;     // one past the section's last line
  };

  Line newLine(std::string text) const;
  static void classify(Line& line);
  std::optional<Place> findSection(std::string_view section) const;
  std::optional<std::size_t> findKey(const Place& place, std::string_view key) const;

  std::vector<Line> lines_;
  std::string lineEnd_ = "\n";  // the line end of new lines
  bool byteOrderMark_ = false;
};

}  // namespace rt

// Display pictures: how a value is shown as text (format) and read back from text (deformat).
//
//   @Sn          text of n characters
//   @N...        number: [currency][sign][fill][size][.places][sign][currency][B]
//                currency "$" or ~text~; sign "-" (leading or trailing) or "(" ... ")"; fill
//                "0" (leading zeros), "_" (blanks, no grouping) or "*"; size the whole width;
//                without "_" (or zero fill) thousands are grouped with commas; B blank when 0
//   @En.p        number in exponent form, width n, p places
//   @Dn          date, n 1..18 (2 mm/dd/yyyy, 4 "October 31, 1959", 12 yyyymmdd, 17 the system's
//                short form mm/dd/yyyy, 18 its long form "Saturday, October 31, 1959"); a
//                "." "-" or "_" (blank) after n changes the separator
//   @Tn          time, n 1..8 (1 hh:mm, 3 hh:mmXM, 5 hhmmss, 7 the system's short form hh:mm,
//                8 its long form hh:mm:ss)
//   @P...P       number laid into a pattern: "#" a digit, "<" a digit shown as a blank while
//                only zeros stand before it; anything else stands as written
//   @K...K       text keyed into a pattern: "#" or "<" a digit, "@" a letter, "?" any
//                character, anything else stands as written
// The leading "@" may be left out ("n-_14.2", "d12"); letters ignore case, except that a
// pattern ends at the first letter that matches its opening letter exactly ("@pPage <<<#p").
//
// Formatting never fails: a value too wide for its picture shows as "#" over the whole width;
// a date or time of 0 shows as an empty text. Deformatting answers nullopt for a text the
// picture cannot have produced (a bad date, letters in a number, a value too wide).
// A picture that makes no sense throws PictureError.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/base/value.h"

namespace rt {

class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PictureForm;

class Picture {
 public:
  enum class Kind { String, Number, Scientific, Date, Time, Pattern, KeyIn };

  static Picture parse(std::string_view text);

  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }

  std::string format(const Value& value) const;
  std::optional<Value> deformat(std::string_view text) const;

 private:
  Picture(Kind kind, std::string text, std::shared_ptr<const PictureForm> form)
      : kind_(kind), text_(std::move(text)), form_(std::move(form)) {}

  Kind kind_;
  std::string text_;
  std::shared_ptr<const PictureForm> form_;
};

// Shorthands that read the picture each time; PictureError as Picture::parse.
std::string format(const Value& value, std::string_view picture);
std::optional<Value> deformat(std::string_view text, std::string_view picture);

}  // namespace rt

// Date pictures (@D1 .. @D18) and time pictures (@T1 .. @T8).
#include <array>
#include <vector>

#include "runtime/base/date_time.h"
#include "runtime/base/picture_form.h"
#include "runtime/base/text.h"

namespace rt {

namespace {

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
// Sunday stands first because format uses weekdayOf's result directly as the index.
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// Drops the sign and never cuts: 5 gives "05", 123 stays "123".
std::string twoDigits(int n) {
  std::string s = std::to_string(n < 0 ? -n : n);
  return s.size() < 2 ? "0" + s : s;
}

std::string padded(int n, std::size_t width) {
  std::string s = std::to_string(n);
  return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

// The number of a picture (D2, T05) and its separator modifier; a trailing B is allowed.
struct PictureNumber {
  int number = 0;
  char separator = 0;  // 0 when not changed
};

// Takes the number, then at most one separator, then at most one B; anything left over is an
// error. Leading zeros do no harm, so "05" is 5.
PictureNumber readPictureNumber(std::string_view desc, int highest) {
  std::size_t pos = 0;
  std::optional<int> number = readSize(desc, pos);
  if (!number || *number < 1 || *number > highest) {
    badPicture("the picture number must be 1 to " + std::to_string(highest));
  }
  PictureNumber result{*number, 0};
  if (pos < desc.size() && (desc[pos] == '.' || desc[pos] == '-' || desc[pos] == '_')) {
    result.separator = desc[pos] == '_' ? ' ' : desc[pos];
    ++pos;
  }
  // The B leaves no trace in the result, since a date or time of 0 shows as an empty text anyway.
  if (pos < desc.size() && (desc[pos] == 'B' || desc[pos] == 'b')) ++pos;
  if (pos != desc.size()) badPicture("unexpected \"" + std::string(desc.substr(pos)) + "\"");
  return result;
}

// Runs of digits and runs of letters in order; false when anything else but blanks and the
// separators "/ . - , :" stands in the text.
struct Tokens {
  std::vector<std::string> numbers;
  std::vector<std::string> words;
};

// "Oct 31, 1959" gives the numbers "31" and "1959" and the word "OCT". How numbers and words were
// interleaved is lost, so callers can rely only on the order within each list.
std::optional<Tokens> tokenize(std::string_view text) {
  Tokens tokens;
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    std::size_t start = i;
    if (isDigit(c)) {
      while (i < text.size() && isDigit(text[i])) ++i;
      tokens.numbers.emplace_back(text.substr(start, i - start));
    } else if (isLetter(c)) {
      while (i < text.size() && isLetter(text[i])) ++i;
      // Words are kept in capitals, so the later comparisons with month names and AM/PM ignore
      // case.
      tokens.words.push_back(upper(text.substr(start, i - start)));
    } else if (c == ' ' || c == '/' || c == '.' || c == '-' || c == ',' || c == ':') {
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return tokens;
}

// A date or time number held in a value; nullopt when it is no LONG.
std::optional<std::int32_t> dayOrTimeNumber(const Value& value) {
  std::optional<Decimal> number = numberOf(value);
  try {
    // toLong throws DecimalError for a number it cannot give as a LONG; the empty handler lets
    // that case fall through to nullopt.
    if (number) return number->toLong();
  } catch (const DecimalError&) {
  }
  return std::nullopt;
}

// Expects digits only. Nine digits still fit an int; a longer run gives -1, which the range checks
// in DateForm::checked and TimeForm::deformat refuse.
int toInt(std::string_view digits) {
  int n = 0;
  for (char c : digits.substr(0, 9)) n = n * 10 + (c - '0');
  return digits.size() > 9 ? -1 : n;
}

// A date picture is one row of kLayouts, perhaps with its separator changed. Rows without names
// are written and read part by part following `order`; rows with names go through the month and
// weekday tables.
class DateForm final : public PictureForm {
 public:
  explicit DateForm(std::string_view desc) {
    PictureNumber n = readPictureNumber(desc, 18);
    layout_ = kLayouts[static_cast<std::size_t>(n.number - 1)];
    // Only a layout that already has a separator takes a new one: "D2-" shows 10-31-1959, while
    // "D12-" still shows 19591031.
    if (n.separator && layout_.separator) layout_.separator = n.separator;
  }

  std::string format(const Value& value) const override {
    std::optional<Date> date = dayOrTimeNumber(value);
    // A value that holds no usable number shows as an empty text, just as 0 does.
    if (!date) return {};
    if (*date == 0) return {};
    int y = yearOf(*date), m = monthOf(*date), d = dayOf(*date);
    std::string month_name = kMonths[static_cast<std::size_t>(m - 1)];
    // 1959 becomes "59" or "1959"; padding keeps a year below 1000 four digits wide.
    std::string year = layout_.year_digits == 2 ? twoDigits(y % 100) : padded(y, 4);
    switch (layout_.names) {
      case Names::Short: return month_name.substr(0, 3) + " " + std::to_string(d) + ", " + year;
      case Names::Full: return month_name + " " + std::to_string(d) + ", " + year;
      case Names::WithWeekday:
        return std::string(kWeekdays[static_cast<std::size_t>(weekdayOf(*date))]) + ", " + month_name + " " +
               std::to_string(d) + ", " + year;
      case Names::None: break;
    }
    std::string out;
    for (char part : std::string_view(layout_.order)) {
      // The separator goes before each part except the first, so none trails at the end.
      if (!out.empty() && layout_.separator) out += layout_.separator;
      out += part == 'M' ? twoDigits(m) : part == 'D' ? twoDigits(d) : year;
    }
    return out;
  }

  std::optional<Value> deformat(std::string_view text) const override {
    // The counterpart of format's empty text for 0: a blank entry reads back as 0, not as a bad
    // date.
    if (trim(text).empty()) return Value::number(Decimal{});
    std::optional<Tokens> tokens = tokenize(text);
    if (!tokens) return std::nullopt;
    std::optional<Date> date = layout_.names == Names::None ? numericDate(*tokens) : namedDate(*tokens);
    if (!date) return std::nullopt;
    return Value::number(Decimal(*date));
  }

 private:
  enum class Names { None, Short, Full, WithWeekday };
  struct Layout {
    const char* order;  // "MDY", "DMY", "YMD", "MY", "YM"
    // The width format writes. Reading accepts the other width too, see fullYear and splitCompact.
    int year_digits;
    char separator;  // 0: none
    Names names;
  };
  // Indexed by the picture number less one, so the order of the rows is what gives each number its
  // meaning. Row 17 repeats row 2.
  static constexpr std::array<Layout, 18> kLayouts = {{
      {"MDY", 2, '/', Names::None},
      {"MDY", 4, '/', Names::None},
      {"MDY", 4, 0, Names::Short},
      {"MDY", 4, 0, Names::Full},
      {"DMY", 2, '/', Names::None},
      {"DMY", 4, '/', Names::None},
      {"DMY", 2, ' ', Names::None},
      {"DMY", 4, ' ', Names::None},
      {"YMD", 2, '/', Names::None},
      {"YMD", 4, '/', Names::None},
      {"YMD", 2, 0, Names::None},
      {"YMD", 4, 0, Names::None},
      {"MY", 2, '/', Names::None},
      {"MY", 4, '/', Names::None},
      {"YM", 2, '/', Names::None},
      {"YM", 4, '/', Names::None},
      {"MDY", 4, '/', Names::None},
      {"MDY", 4, 0, Names::WithWeekday},
  }};

  // A year typed with one or two digits is taken in 1950..2049.
  static int fullYear(std::string_view digits) {
    // The count of digits decides, not the value: "49" is 2049 and "50" is 1950, but "059" is the
    // year 59.
    int y = toInt(digits);
    if (digits.size() <= 2) return y < 50 ? 2000 + y : 1900 + y;
    return y;
  }

  static std::optional<Date> checked(int month, int day, int year) {
    // Also refuses the -1 that toInt gives for too many digits, and the month 0 that namedDate
    // leaves when no month was named.
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999) return std::nullopt;
    Date date = dateOf(month, day, year);
    // A day such as February 30 passes the range test above, so the month is read back from the
    // date to see that it is still the one asked for. Results below 1 are refused because 0 means
    // no date.
    if (monthOf(date) != month || date < 1) return std::nullopt;
    return date;
  }

  std::optional<Date> numericDate(const Tokens& tokens) const {
    std::string_view order(layout_.order);
    if (!tokens.words.empty()) return std::nullopt;
    std::vector<std::string> parts = tokens.numbers;
    // A single run of digits is taken as typed without separators. If no split fits, the list
    // comes back empty and the size test below refuses the text.
    if (parts.size() == 1 && order.size() > 1) parts = splitCompact(parts[0]);
    if (parts.size() != order.size()) return std::nullopt;
    // The day starts at 1 for layouts without a D: "10/1959" under D14 is October 1, 1959.
    int month = 0, day = 1, year = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i] == 'M') month = toInt(parts[i]);
      if (order[i] == 'D') day = toInt(parts[i]);
      if (order[i] == 'Y') year = fullYear(parts[i]);
    }
    return checked(month, day, year);
  }

  // Digits typed without separators, cut by the widths of the parts (a year of 2 or 4).
  std::vector<std::string> splitCompact(const std::string& digits) const {
    std::string_view order(layout_.order);
    // Tries the layout's own year width first, then the other one, as 6 - 4 is 2 and 6 - 2 is 4.
    // Under D2, "10311959" has 8 digits and splits into 10, 31, 1959; "103159" has 6 and splits
    // into 10, 31, 59.
    for (int year_width : {layout_.year_digits, 6 - layout_.year_digits}) {
      std::size_t total = 2 * (order.size() - 1) + static_cast<std::size_t>(year_width);
      if (digits.size() != total) continue;
      std::vector<std::string> parts;
      std::size_t pos = 0;
      for (char part : order) {
        std::size_t width = part == 'Y' ? static_cast<std::size_t>(year_width) : 2;
        parts.push_back(digits.substr(pos, width));
        pos += width;
      }
      return parts;
    }
    return {};
  }

  // Accepts a month name anywhere in the text, but the first number must be the day and the second
  // the year, so "31 Oct 1959" reads like "October 31, 1959". Weekday names are allowed and not
  // compared with the date.
  static std::optional<Date> namedDate(const Tokens& tokens) {
    int month = 0;
    for (const std::string& word : tokens.words) {
      int found = 0;
      for (std::size_t i = 0; i < kMonths.size(); ++i) {
        // Three letters are the least accepted, which is enough to tell the months apart.
        if (word.size() >= 3 && upper(kMonths[i]).starts_with(word)) found = static_cast<int>(i) + 1;
      }
      bool weekday = false;
      for (const char* name : kWeekdays) weekday = weekday || (word.size() >= 3 && upper(name).starts_with(word));
      // Only the first month name is taken; a second one, or any word that is no weekday, makes
      // the text invalid.
      if (found && !month) {
        month = found;
      } else if (!weekday) {
        return std::nullopt;
      }
    }
    if (tokens.numbers.size() != 2) return std::nullopt;
    return checked(month, toInt(tokens.numbers[0]), fullYear(tokens.numbers[1]));
  }

  Layout layout_{};
};

// Writing follows the row of kLayouts chosen by the picture number. Reading does not consult the
// layout, so each time picture accepts the same entries, with or without separators, seconds or
// AM/PM.
class TimeForm final : public PictureForm {
 public:
  explicit TimeForm(std::string_view desc) {
    PictureNumber n = readPictureNumber(desc, 8);
    layout_ = kLayouts[static_cast<std::size_t>(n.number - 1)];
    if (n.separator && layout_.separator) layout_.separator = n.separator;
  }

  std::string format(const Value& value) const override {
    std::optional<Time> time = dayOrTimeNumber(value);
    if (!time) return {};
    if (*time <= 0) return {};
    int hour = hourOf(*time);
    // On the twelve-hour clock hours 0 and 12 both show as 12, and 13 shows as 01, so 13:05 under
    // T3 is "01:05PM".
    std::string out = twoDigits(layout_.twelve_hour ? (hour % 12 == 0 ? 12 : hour % 12) : hour);
    auto add = [&](int part) {
      if (layout_.separator) out += layout_.separator;
      out += twoDigits(part);
    };
    add(minuteOf(*time));
    if (layout_.seconds) add(secondOf(*time));
    if (layout_.twelve_hour) out += hour % 24 < 12 ? "AM" : "PM";
    return out;
  }

  std::optional<Value> deformat(std::string_view text) const override {
    std::string_view t = trim(text);
    if (t.empty()) return Value::number(Decimal{});
    std::optional<Tokens> tokens = tokenize(t);
    if (!tokens || tokens->words.size() > 1) return std::nullopt;
    std::optional<bool> afternoon;
    if (!tokens->words.empty()) {
      const std::string& word = tokens->words[0];
      if (word != "AM" && word != "PM" && word != "A" && word != "P") return std::nullopt;
      // The marker must end the text: "1:30 PM" is accepted, "PM 1:30" is not.
      if (!clip(upper(t)).ends_with(word)) return std::nullopt;
      afternoon = word[0] == 'P';
    }
    std::vector<int> parts;
    const std::vector<std::string>& numbers = tokens->numbers;
    // A lone number of one or two digits is an hour, so "9" means 9:00. A longer one is cut into
    // pairs after a zero evens out its length: "130" becomes "0130", then 1 and 30.
    if (numbers.size() == 1 && numbers[0].size() > 2) {
      const std::string& digits = numbers[0];
      if (digits.size() > 6) return std::nullopt;
      std::string whole = digits.size() % 2 ? "0" + digits : digits;
      for (std::size_t i = 0; i < whole.size(); i += 2) parts.push_back(toInt(whole.substr(i, 2)));
    } else {
      for (const std::string& n : numbers) parts.push_back(toInt(n));
    }
    if (parts.empty() || parts.size() > 3) return std::nullopt;
    // Minutes and seconds that were not typed count as 0.
    parts.resize(3, 0);
    int hour = parts[0];
    if (afternoon) {
      if (hour < 1 || hour > 12) return std::nullopt;
      // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
      hour = hour % 12 + (*afternoon ? 12 : 0);
    }
    if (hour < 0 || hour > 23 || parts[1] < 0 || parts[1] > 59 || parts[2] < 0 || parts[2] > 59) return std::nullopt;
    return Value::number(Decimal(timeOf(hour, parts[1], parts[2])));
  }

 private:
  struct Layout {
    char separator;  // 0: none
    bool seconds;
    bool twelve_hour;
  };
  // Indexed by the picture number less one; the order of the rows must not change.
  static constexpr std::array<Layout, 8> kLayouts = {{
      {':', false, false},
      {0, false, false},
      {':', false, true},
      {':', true, false},
      {0, true, false},
      {':', true, true},
      {':', false, false},
      {':', true, false},
  }};

  Layout layout_{};
};

}  // namespace

std::shared_ptr<const PictureForm> makeDateForm(std::string_view desc) { return std::make_shared<DateForm>(desc); }

std::shared_ptr<const PictureForm> makeTimeForm(std::string_view desc) { return std::make_shared<TimeForm>(desc); }

}  // namespace rt

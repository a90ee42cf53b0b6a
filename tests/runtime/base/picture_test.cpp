/*
 * Checks pictures, short codes that say how a value is shown and how typed text is read back.
 * format turns a Value into text and deformat does the reverse, returning no value for text that
 * the picture does not allow. The tests take one kind of picture at a time, mostly as tables run
 * by expectFormats and expectReads. A value too big for its picture shows as a row of "#", while a
 * malformed picture throws PictureError from Picture::parse.
 */
#include "runtime/base/picture.h"

#include <gtest/gtest.h>

#include "runtime/base/date_time.h"

namespace rt {
namespace {

Value num(const char* text) { return Value::number(Decimal::fromText(text)); }
// Dates and times travel as plain numbers, a day count here and hundredths of a second in at(),
// and only the picture makes them look like a date or a time.
Value day(int month, int d, int year) { return Value::number(Decimal(dateOf(month, d, year))); }
Value at(int hour, int minute, int second = 0) { return Value::number(Decimal(timeOf(hour, minute, second))); }

struct FormatCase {
  const char* picture;
  Value value;
  const char* shown;
};

void expectFormats(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases) {
    EXPECT_EQ(format(c.value, c.picture), c.shown) << c.picture << " of " << c.value.asText();
  }
}

struct ReadCase {
  const char* picture;
  const char* text;
  const char* value;  // as text; nullptr when the text must be refused
};

void expectReads(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    std::optional<Value> v = deformat(c.text, c.picture);
    if (!c.value) {
      // The message may use v although no value is expected, because it is only built when the
      // check fails, and then v holds one.
      EXPECT_FALSE(v.has_value()) << c.picture << " read \"" << c.text << "\" as " << v->asText();
    } else {
      // A failed ASSERT leaves this helper at once, so the rest of that table is not tried, but
      // the calling test goes on.
      ASSERT_TRUE(v.has_value()) << c.picture << " refused \"" << c.text << "\"";
      EXPECT_EQ(v->asText(), c.value) << c.picture << " read \"" << c.text << "\"";
    }
  }
}

TEST(Picture, Numbers) {
  // The width counts everything shown, including commas, sign, brackets and added text: "   1,234
  // EUR" fills the 12 of "@n12~ EUR~". "_" drops the commas, "b" blanks a zero, and a picture
  // without a width, such as "@n$", takes the room it needs. In "@n(10.2)" a positive value keeps
  // a blank where the closing bracket would stand, so that digits line up.
  expectFormats({
      {"@n-13", num("1234567"), "    1,234,567"},
      {"@n-13", num("-42"), "          -42"},
      {"@n-_11", num("-1234567"), "   -1234567"},
      {"@n_8", num("12345"), "   12345"},
      {"@n_10", num("0"), "         0"},
      {"@n3", num("100"), "100"},
      {"N3", num("7"), "  7"},
      {"@n3", num("1000"), "###"},
      {"@n1", num("1"), "1"},
      {"@n-_6.1", num("-2.45"), "  -2.5"},
      {"@n5.2", num("1.005"), " 1.01"},
      {"@n15.2", num("1234567.891"), "   1,234,567.89"},
      {"@n-15.2", num("-1234567.891"), "  -1,234,567.89"},
      {"@n-16.2", num("0"), "            0.00"},
      {"n-_14.2", num("-1234567.5"), "   -1234567.50"},
      {"n-12.2", num("-0.004"), "        0.00"},
      {"@n$", num("1234.5"), "$1,235"},
      {"@n$10.2", num("1234.5"), " $1,234.50"},
      {"@n2b", num("0"), "  "},
      {"@n2b", num("3"), " 3"},
      {"@n(10.2)", num("-5"), "    (5.00)"},
      {"@n(10.2)", num("5"), "     5.00 "},
      {"@n10.2-", num("-5"), "     5.00-"},
      {"@n05", num("42"), "00042"},
      {"@n-05", num("-42"), "-0042"},
      {"@n*8", num("1234"), "***1,234"},
      {"@n12~ EUR~", num("1234"), "   1,234 EUR"},
      {"@n_8", num("-5"), "      -5"},  // a negative value keeps its sign without one in the picture
      {"@n_4", Value::text("12"), "  12"},
      {"@n_4", Value::text("abc"), "   0"},
  });
  // Reading rounds or pads to the places of the picture: with one place " -2.46" becomes -2.5, and
  // with two "1,234.5" becomes 1234.50.
  expectReads({
      {"@n-13", "    1,234,567", "1234567"},
      {"@n-13", "-42", "-42"},
      {"@n-13", "", "0"},
      {"@n-_6.1", " -2.46", "-2.5"},
      {"@n15.2", "1,234.5", "1234.50"},
      {"@n(10.2)", "(5.00)", "-5.00"},
      {"@n10.2-", "5.00-", "-5.00"},
      {"@n$10.2", "$1,234.50", "1234.50"},
      {"@n*8", "***1,234", "1234"},
      {"@n_6", "123456", "123456"},
      {"@n_6", "1234567", nullptr},  // wider than the picture
      {"@n_6", "-5", nullptr},       // no sign in the picture
      {"@n-13", "12a", nullptr},
      {"@n-13", "1.2.3", nullptr},
      {"@n-13", "--5", nullptr},
      {"@n-13", "-", nullptr},
  });
}

TEST(Picture, ExponentNumbers) {
  // 12345 is 1.2345e+04, a tie at three places, and it ends as 1.234. Number pictures round such
  // ties away from zero, as 1.005 to 1.01, so the two kinds must not share one rounding. "@e5.3"
  // would need nine characters and has five.
  expectFormats({
      {"@e12.3", num("12345"), "   1.234e+04"},
      {"@E9.1", num("-0.05"), " -5.0e-02"},
      {"@e5.3", num("12345"), "#####"},
      {"@E9.1b", num("0"), "         "},
  });
  expectReads({{"@e12.3", " 1.234e+04", "12340"}, {"@e12.3", "2.5", "2.5"}, {"@e12.3", "e5", nullptr}});
}

TEST(Picture, Texts) {
  expectFormats({
      {"@s5", Value::text("abcdefg"), "abcde"},
      {"@s5", Value::text("ab"), "ab   "},
      {"@S3", num("12.5"), "12."},
  });
  // Text that is too long is cut to the width, not refused as a number would be, and blanks at
  // both ends are kept.
  expectReads({{"@s3", "abcdef", "abc"}, {"@s10", " a ", " a "}});
}

TEST(Picture, Dates) {
  Value d = day(10, 31, 1959);
  Value early = day(1, 5, 2026);
  // A mark after the number of the picture replaces the separator: "." and "-" stand for
  // themselves and "_" gives a blank.
  expectFormats({
      {"@d1", early, "01/05/26"},
      {"@d2", d, "10/31/1959"},
      {"d2", Value::number(Decimal(0)), ""},
      {"@d3", early, "Jan 5, 2026"},
      {"@d4", d, "October 31, 1959"},
      {"@d5", d, "31/10/59"},
      {"@d6", d, "31/10/1959"},
      {"@d7", d, "31 10 59"},
      {"@d8", d, "31 10 1959"},
      {"@d9", d, "59/10/31"},
      {"@d10", d, "1959/10/31"},
      {"@d11", d, "591031"},
      {"d12", d, "19591031"},
      {"@d13", d, "10/59"},
      {"@d14", d, "10/1959"},
      {"@d15", d, "59/10"},
      {"@d16", d, "1959/10"},
      {"D17", d, "10/31/1959"},
      {"@d18", day(12, 12, 2026), "Saturday, December 12, 2026"},
      {"@d6.", d, "31.10.1959"},
      {"@d2-", d, "10-31-1959"},
      {"@d10_", d, "1959 10 31"},
  });
  const std::string oct31 = std::to_string(dateOf(10, 31, 1959));
  const std::string dec12 = std::to_string(dateOf(12, 12, 2026));
  const char* o = oct31.c_str();
  // Reading is looser than showing: other separators, or none, are accepted as long as the parts
  // come in the picture's order. A two-digit year gets its century, 59 as 1959 and 26 as 2026, and
  // a picture without a day gives the first of the month. 02/30/2026 must be refused by checking
  // the parts, since dateOf would carry it over to March 2.
  expectReads({
      {"@d2", "10/31/1959", o},
      {"@d2", "10/31/59", o},
      {"@d2", "10311959", o},
      {"@d2", "10-31-1959", o},
      {"@d1", "12/12/26", dec12.c_str()},
      {"@d4", "October 31, 1959", o},
      {"@d3", "oct 31 1959", o},
      {"@d18", "Saturday, December 12, 2026", dec12.c_str()},
      {"@d6", "31/10/1959", o},
      {"@d12", "19591031", o},
      {"@d11", "591031", o},
      {"@d14", "10/1959", std::to_string(dateOf(10, 1, 1959)).c_str()},
      {"@d2", "", "0"},
      {"@d2", "02/30/2026", nullptr},
      {"@d2", "13/01/2026", nullptr},
      {"@d2", "10/31", nullptr},
      {"@d2", "1O/31/1959", nullptr},
      {"@d4", "Smarch 31, 1959", nullptr},
      {"@d2", "10/31/19590", nullptr},
  });
}

TEST(Picture, Times) {
  Value t = at(13, 5, 9);
  Value morning = at(0, 30);
  // Midnight is time 1, which leaves 0 to mean no time at all, shown as empty text. Half past
  // midnight is 12:30AM on the twelve-hour clock, not 00:30.
  expectFormats({
      {"@t1", t, "13:05"},
      {"@t2", t, "1305"},
      {"@T3", t, "01:05PM"},
      {"@t3", morning, "12:30AM"},
      {"@t4", t, "13:05:09"},
      {"t5", t, "130509"},
      {"t05", t, "130509"},
      {"@t6", t, "01:05:09PM"},
      {"T7", t, "13:05"},
      {"@t8", t, "13:05:09"},
      {"@t1", Value::number(Decimal(0)), ""},
      {"@t4.", t, "13.05.09"},
  });
  const std::string t1305 = std::to_string(timeOf(13, 5));
  const std::string t130509 = std::to_string(timeOf(13, 5, 9));
  // Without a separator the last two digits are the minutes, so "905" is 9:05. The texts made
  // inside this list live until the call ends, which is long enough for the pointers to them.
  expectReads({
      {"@t1", "13:05", t1305.c_str()},
      {"@t3", "1:05PM", t1305.c_str()},
      {"@t3", "01:05 pm", t1305.c_str()},
      {"@t3", "12:30AM", std::to_string(timeOf(0, 30)).c_str()},
      {"@t5", "130509", t130509.c_str()},
      {"@t2", "905", std::to_string(timeOf(9, 5)).c_str()},
      {"@t4", "13:05:09", t130509.c_str()},
      {"@t1", "", "0"},
      {"@t1", "24:00", nullptr},
      {"@t1", "12:60", nullptr},
      {"@t3", "13:00PM", nullptr},
      {"@t1", "PM 1:00", nullptr},
      {"@t1", "noon", nullptr},
  });
}

TEST(Picture, Patterns) {
  // In a "P" picture "#" shows a leading zero and "<" shows a blank for it, so 7 in "<<<#" gives
  // three blanks and a 7. In a "K" picture "#" takes a digit, "@" a letter and "?" either.
  expectFormats({
      {"@P(###)###-####P", num("5551234567"), "(555)123-4567"},
      {"@P(###)###-####P", num("1234567"), "(000)123-4567"},
      {"pPage <<<#p", num("7"), "Page    7"},
      {"pPage <<<#p", num("1234"), "Page 1234"},
      {"pPage <<<#p", num("12345"), "#########"},
      {"@p<<#p", num("0"), "  0"},
      {"@K###-@@?K", Value::text("123ABx"), "123-ABx"},
      {"@K<##-####K", Value::text("5551234"), "555-1234"},
      {"@P###P", Value::text(std::string(40, '9')), "###"},  // too large for any number
      {"@e5", Value::text(std::string(40, '9')), "#####"},
      {"@d2", Value::text(std::string(40, '9')), ""},
  });
  const std::string forty_slots = "@P" + std::string(40, '#') + "P";
  // Forty nines fit the slots but not a Decimal of 31 digits, so the answer must be no value, not
  // an exception.
  expectReads({
      {"@P(###)###-####P", "(555)123-4567", "5551234567"},
      {"pPage <<<#p", "Page   12", "12"},
      {"@P###P", "1a3", nullptr},
      {"@P###P", "1234", nullptr},
      {"@K###-@@?K", "123-ABx", "123ABx"},
      {"@K###-@@?K", "123-A1x", nullptr},
      {"@K###-@@?K", "12", "12"},
      {forty_slots.c_str(), std::string(40, '9').c_str(), nullptr},
  });
}

TEST(Picture, NonsenseIsRefused) {
  const char* bad[] = {"",    "@",    "@X12", "@s",  "@s12x", "@n5.",  "@n5.2.1", "@n(5",     "@n-5-",  "@n~EUR",
                       "@d0", "@d19", "@d2x", "@t9", "@t",    "@P###", "@P#P#",   "@s999999", "@n5.40", "@pPage p x"};
  for (const char* picture : bad) {
    try {
      Picture::parse(picture);
      ADD_FAILURE() << "accepted picture \"" << picture << "\"";
    } catch (const PictureError& e) {
      EXPECT_NE(std::string(e.what()).find("Invalid picture"), std::string::npos) << e.what();
    }
  }
}

TEST(Picture, ReadsOnceFormatsMany) {
  Picture p = Picture::parse("@n-15.2");
  EXPECT_EQ(p.kind(), Picture::Kind::Number);
  EXPECT_EQ(p.format(num("1")), "           1.00");
  // The second call shows that formatting leaves nothing behind in the picture.
  EXPECT_EQ(p.format(num("-1")), "          -1.00");
  EXPECT_EQ(Picture::parse("@D17").kind(), Picture::Kind::Date);
  EXPECT_EQ(Picture::parse("@K#K").kind(), Picture::Kind::KeyIn);
}

}  // namespace
}  // namespace rt

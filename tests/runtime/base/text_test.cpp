/*
 * Checks the text helpers: clipping, case, substrings, and conversion between text and numbers.
 * Numbers are read in two ways. textToReal and textToLong give a result for any text, with 0 for
 * what is not a number, while readReal and readLong return no value, so a caller can tell a bad
 * text from a real 0.
 */
#include "runtime/base/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

TEST(Text, ClipTrimAndCase) {
  EXPECT_EQ(clip("ab  "), "ab");
  EXPECT_EQ(clip("   "), "");
  EXPECT_EQ(clip(""), "");
  // Blank tails longer than eight, and words of blanks and other characters.
  EXPECT_EQ(clip("a" + std::string(20, ' ')), "a");
  EXPECT_EQ(clip(std::string(20, ' ')), "");
  EXPECT_EQ(clip("abcdefgh x" + std::string(16, ' ')), "abcdefgh x");
  EXPECT_EQ(clip(" abcdefghijklmnop"), " abcdefghijklmnop");
  EXPECT_EQ(trim("  a b  "), "a b");
  EXPECT_EQ(upper("Ab1:z"), "AB1:Z");
  EXPECT_EQ(lower("Ab1:Z"), "ab1:z");
}

TEST(Text, SubTakesOneBasedPositions) {
  struct Case {
    int start, length;
    const char* expected;
  } cases[] = {{1, 3, "abc"}, {4, 10, "def"}, {6, 1, "f"}, {7, 1, ""},
               {0, 2, "a"},   {-5, 3, ""},    {2, 0, ""},  {3, -1, ""}};
  for (const Case& c : cases) {
    // Positions before the text still use up length: start 0 with length 2 covers positions 0 and
    // 1, and only "a" exists.
    EXPECT_EQ(sub("abcdef", c.start, c.length), c.expected) << c.start << "," << c.length;
  }
}

TEST(Text, NumbersFromText) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"12", 12},   {" -3.5 ", -3.5}, {"+7", 7}, {".25", 0.25}, {"5.", 5},  {"abc", 0},
               {"12abc", 0}, {"", 0},          {"-", 0},  {"1.2.3", 0},  {"1e5", 0}, {"1 2", 0}};
  for (const Case& c : cases) EXPECT_EQ(textToReal(c.text), c.value) << c.text;
  EXPECT_EQ(textToLong("12.9"), 12);
  EXPECT_EQ(textToLong("-12.9"), -12);
  // A number too large for 32 bits stops at the largest long and does not wrap round.
  EXPECT_EQ(textToLong("99999999999"), 2147483647);
}

TEST(Text, PlainNumbersAreReadAndEverythingElseIsNone) {
  EXPECT_EQ(readReal(" -2.25 "), -2.25);
  EXPECT_EQ(readReal("+7"), 7);
  EXPECT_EQ(readReal("0." + std::string(400, '0') + "1"), 0.0);  // too small for a REAL
  for (const std::string& text : std::vector<std::string>{"", "   ", "1e2", "2.5E+1", "0x10", "NaN", "nan", "Infinity",
                                                          "-inf", "1e999", "1 2", "--1", "1" + std::string(400, '0')}) {
    EXPECT_EQ(readReal(text), std::nullopt) << text;
  }
  EXPECT_EQ(textToReal("1" + std::string(400, '0')), 0);
  EXPECT_EQ(readLong(" 12 "), 12);
  // readLong accepts a fraction only if it is zero, where textToLong cuts it off.
  EXPECT_EQ(readLong("-3.00"), -3);
  EXPECT_EQ(readLong("2147483647"), 2147483647);
  for (std::string_view text : {"12.5", "2147483648", "-2147483649", "1e1", ""}) {
    EXPECT_EQ(readLong(text), std::nullopt) << text;
  }
}

TEST(Text, NumbersToText) {
  EXPECT_EQ(toText(std::int64_t{-42}), "-42");
  // The sum is slightly more than 0.3 in binary, so the text must be rounded to fewer digits than
  // a double can show.
  EXPECT_EQ(toText(0.1 + 0.2), "0.3");
  EXPECT_EQ(toText(2.5), "2.5");
  EXPECT_EQ(toText(-1e20), "-100000000000000000000");
  EXPECT_EQ(toText(0.0), "0");
}

}  // namespace
}  // namespace rt

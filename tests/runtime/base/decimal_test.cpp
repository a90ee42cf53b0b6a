/*
 * Checks decimal numbers of up to 31 digits: reading and writing text, rounding, arithmetic,
 * comparison and conversion to other number types. Most cases go from text through one operation
 * and back to text, because the text also shows how many decimal places were kept, which comparing
 * values would not.
 */
#include "runtime/base/decimal.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

Decimal D(const char* text) { return Decimal::fromText(text); }

TEST(Decimal, ReadsAndWritesText) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {{"12.50", "12.50"}, {" -0.5 ", "-0.5"}, {"+7", "7"}, {".25", "0.25"},    {"abc", "0"},
               {"", "0"},          {"1.2.3", "0"},     {"-0", "0"}, {"0001.10", "1.10"}};
  // fromText turns unreadable text into 0, while parse returns no value for it. A whole number of
  // 32 digits is readable but does not fit, so it throws instead.
  for (const Case& c : cases) EXPECT_EQ(D(c.text).toText(), c.expected) << c.text;
  EXPECT_FALSE(Decimal::parse("12x").has_value());
  EXPECT_EQ(Decimal::parse("1234567890123456789012345678901")->toText(), "1234567890123456789012345678901");
  EXPECT_THROW(D("12345678901234567890123456789012"), DecimalError);
}

TEST(Decimal, RoundsHalfAwayFromZero) {
  struct Case {
    const char* value;
    int places;
    const char* expected;
  } cases[] = {{"2.345", 2, "2.35"},  {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"},
               {"0.5", 0, "1"},       {"-0.5", 0, "-1"},      {"1.4999", 0, "1"},
               {"9.995", 2, "10.00"}, {"1.5", 3, "1.500"},    {"-0.004", 2, "0.00"}};
  for (const Case& c : cases) {
    // Rounding looks at the whole value once: 1.4999 gives 1, where rounding digit by digit would
    // pass through 1.5 and give 2. A carry may add a digit (9.995 to 10.00), and a result of zero
    // loses its minus sign.
    EXPECT_EQ(D(c.value).rounded(c.places).toText(), c.expected) << c.value << " to " << c.places;
  }
}

TEST(Decimal, ArithmeticIsExact) {
  EXPECT_EQ((D("0.1") + D("0.2")).toText(), "0.3");
  EXPECT_EQ((D("10.00") - D("0.01")).toText(), "9.99");
  EXPECT_EQ((D("1.5") - D("2.25")).toText(), "-0.75");
  EXPECT_EQ((D("19.99") * D("3")).toText(), "59.97");
  EXPECT_EQ((D("-1.25") * D("0.5")).toText(), "-0.625");
  EXPECT_EQ((D("10") / D("4")).toText(), "2.5");
  EXPECT_EQ((D("1") / D("3")).toText(), "0.3333333333333333333333333333333");
  EXPECT_EQ((D("2") / D("-3")).toText(), "-0.6666666666666666666666666666667");
  EXPECT_EQ((D("100") / D("3")).rounded(2).toText(), "33.33");
  EXPECT_EQ((D("1") / D("0.3")).rounded(4).toText(), "3.3333");
  // A product of two 31-digit values keeps its 31 leading digits.
  EXPECT_EQ((D("0.1111111111111111111111111111111") * D("0.3")).toText(), "0.0333333333333333333333333333333");
  EXPECT_EQ((D("1000000000000000.000000000000001") * D("2")).toText(), "2000000000000000.000000000000002");
}

TEST(Decimal, ErrorsAreReported) {
  EXPECT_THROW(D("1") / D("0.00"), DecimalError);
  EXPECT_THROW(D("9999999999999999999999999999999") * D("10"), DecimalError);
  EXPECT_THROW(D("9999999999999999999999999999999") + D("1"), DecimalError);
  // Two of the four digits are places, which leaves two for the whole part, and 123 needs three.
  EXPECT_THROW(D("123.45").fitted(4, 2), DecimalError);
  EXPECT_THROW(D("3000000000").toLong(), DecimalError);
}

TEST(Decimal, ComparesValues) {
  EXPECT_EQ(D("1.5"), D("1.50"));
  EXPECT_LT(D("-2"), D("1"));
  EXPECT_LT(D("-2.5"), D("-2.25"));
  EXPECT_GT(D("0.0000000000000000000000000000001"), D("0"));
  EXPECT_LT(D("100000000000000000000000000000"), D("100000000000000000000000000000.1"));
  // A 32nd digit is rounded away on reading.
  EXPECT_EQ(D("1000000000000000000000000000000"), D("1000000000000000000000000000000.1"));
}

TEST(Decimal, ConvertsToFieldsLongAndReal) {
  EXPECT_EQ(D("123.456").fitted(11, 2).toText(), "123.46");
  // The value is rounded to two places before it becomes a count of hundredths: -123.455 becomes
  // -123.46, then -12346.
  EXPECT_EQ(D("-123.455").unitsAt(2), -12346);
  EXPECT_EQ(Decimal::fromUnits(-12346, 2).toText(), "-123.46");
  // toLong cuts towards zero and does not round, unlike unitsAt.
  EXPECT_EQ(D("12.99").toLong(), 12);
  EXPECT_EQ(D("-12.99").toLong(), -12);
  EXPECT_EQ(D("12.25").toReal(), 12.25);
  EXPECT_EQ(Decimal::fromReal(0.1).toText(), "0.1");
  EXPECT_EQ(Decimal::fromReal(-2.5).toText(), "-2.5");
  EXPECT_EQ(Decimal(std::int64_t{-7}).toText(), "-7");
}

}  // namespace
}  // namespace rt

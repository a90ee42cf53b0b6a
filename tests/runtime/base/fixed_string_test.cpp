/*
 * Checks three fixed-size text types: String pads with blanks, CString ends in a zero byte and
 * PString starts with a length byte. Text that is too long is cut without an error, and
 * comparisons work across the types and sizes.
 */
#include "runtime/base/fixed_string.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace rt {
namespace {

// The size includes the terminator or the length byte, so a CString<6> or PString<6> holds five
// characters and a String<5> also holds five.
static_assert(sizeof(String<5>) == 5 && sizeof(CString<6>) == 6 && sizeof(PString<6>) == 6);
static_assert(std::is_trivially_copyable_v<String<5>> && std::is_standard_layout_v<String<5>>);
static_assert(std::is_trivially_copyable_v<CString<5>> && std::is_trivially_copyable_v<PString<5>>);

TEST(FixedString, StringPadsAndCuts) {
  String<5> s;
  EXPECT_EQ(s.view(), "     ");
  s = "ab";
  EXPECT_EQ(s.view(), "ab   ");
  s = "abcdefg";
  EXPECT_EQ(s.view(), "abcde");
  EXPECT_EQ(s.clipped(), "abcde");
  String<8> t = s;
  EXPECT_EQ(t.view(), "abcde   ");
}

TEST(FixedString, CStringKeepsTerminatorAndBlanks) {
  CString<4> s = "abcdef";
  EXPECT_EQ(s.view(), "abc");
  EXPECT_EQ(s.data()[3], '\0');
  s = "a ";
  EXPECT_EQ(s.view(), "a ");
  EXPECT_EQ(s.clipped(), "a");
}

TEST(FixedString, PStringCountsItsLength) {
  PString<4> s = "abcdef";
  EXPECT_EQ(s.view(), "abc");
  EXPECT_EQ(static_cast<unsigned char>(s.data()[0]), 3);
  s = "";
  EXPECT_EQ(s.view(), "");
  s.data()[0] = static_cast<char>(200);  // a damaged image never reads past the field
  // Four bytes less the length byte leave three, so a stored length of 200 is held to 3.
  EXPECT_EQ(s.view().size(), 3u);
}

TEST(FixedString, ComparisonsIgnoreTrailingBlanks) {
  String<10> a = "abc";
  String<3> b = "abc";
  CString<20> c = "abc   ";
  PString<5> d = "abd";
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == c);
  EXPECT_TRUE(c == "abc");
  EXPECT_TRUE("abc" == a);
  EXPECT_TRUE(a < d);
  EXPECT_TRUE(d > "abc ");
  EXPECT_FALSE(a == "ab");
  // A blank sorts before every printable character, as the padding implies.
  EXPECT_TRUE(String<4>("ab") < "ab!");
}

}  // namespace
}  // namespace rt

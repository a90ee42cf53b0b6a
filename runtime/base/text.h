// Text helpers shared by the fixed strings, pictures and expressions.
//
// Texts are byte strings; letters are ASCII for case changes. Trailing blanks never matter
// when texts are compared, which is how fixed-length fields of different sizes agree.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// ASCII digits and letters, whatever the locale.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The text without its trailing blanks.
std::string_view clip(std::string_view text);

// The text without its leading and trailing blanks.
std::string_view trim(std::string_view text);

std::string upper(std::string_view text);
std::string lower(std::string_view text);

// `length` characters from the 1-based position `start`; the part outside the text is left out,
// so a start beyond the end gives an empty text.
std::string_view sub(std::string_view text, int start, int length);

// The length of `text` cut to at most `width` bytes without splitting a UTF-8 character: a cut
// that would fall inside a character's continuation bytes moves back to the character's start.
std::size_t wholeCharacters(std::string_view text, std::size_t width);

// Byte-wise comparison in which the shorter text counts as padded with blanks.
std::strong_ordering compareText(std::string_view a, std::string_view b);
bool equalText(std::string_view a, std::string_view b);

// Numbers read from a text: leading and trailing blanks (spaces, tabs and line breaks), a sign,
// digits with one optional decimal point. A text that is not such a number reads as 0.
double textToReal(std::string_view text);
// The number a text holds when it is such a number and within the range of a REAL; nothing for
// anything else: a blank text, an exponent, hexadecimal, NaN, infinities, a value too large for a
// REAL. A fraction too small for a REAL reads as 0.
std::optional<double> readReal(std::string_view text);
// A number's text without the blanks, tabs and line breaks around it (a pretty-printed element).
std::string_view numberText(std::string_view text);
// True when the text holds nothing but blanks, tabs and line breaks: a number element sent empty.
bool isEmptyNumber(std::string_view text);
// Amounts (money and quantities) are REALs whose cents a double holds exactly: below amountLimit
// (2^53 / 100, rounded down) in magnitude, and none finer than amountResolution.
inline constexpr double amountLimit = 9e13;
inline constexpr double amountResolution = 1e-8;
// As readReal, for an amount: nothing as well for a value of amountLimit or more in magnitude, and
// for a text that is not zero but reads as 0 at amountResolution ("0.0000000001").
std::optional<double> readAmount(std::string_view text);
// As readReal, for a whole number of the 32-bit range ("7", "-3", "7.00"); nothing otherwise.
std::optional<std::int32_t> readLong(std::string_view text);
// As textToReal, the fraction cut off; values beyond the 32-bit range are held at its ends.
std::int32_t textToLong(std::string_view text);

// Plain decimal texts of numbers: no exponent, no trailing zeros in a fraction. A REAL is shown
// to 15 significant digits, so 0.1 + 0.2 gives "0.3".
std::string toText(std::int64_t value);
std::string toText(double value);

}  // namespace rt

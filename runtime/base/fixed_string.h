// Fixed-length texts as record fields, queue fields and locals hold them.
//
// String<N>  (STRING(n)):  exactly N bytes, blank-padded on the right, no terminator.
// CString<N> (CSTRING(n)): N bytes holding at most N-1 characters and a terminating zero.
// PString<N> (PSTRING(n)): N bytes, a length byte followed by at most N-1 characters.
//
// Each type is exactly N bytes, standard layout and trivially copyable, so a record of them is
// the byte image its declaration states. Assignment cuts a longer text to the capacity (a
// String also pads a shorter one with blanks). Comparisons between any of them and plain texts
// ignore trailing blanks.
#pragma once

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/base/text.h"

namespace rt {

template <class T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

// How each kind of fixed text lays out its N bytes.
struct BlankPadded {  // STRING(n)
  static constexpr bool fits(std::size_t n) { return n > 0; }
  static constexpr std::size_t capacity(std::size_t n) { return n; }
  // All N characters, trailing blanks included.
  static std::string_view view(const char* data, std::size_t n) { return {data, n}; }
  static void assign(char* data, std::size_t n, std::string_view text) {
    std::size_t length = std::min(text.size(), n);
    std::memmove(data, text.data(), length);
    std::memset(data + length, ' ', n - length);
  }
};

struct ZeroTerminated {  // CSTRING(n): room for one character and the terminator at least
  static constexpr bool fits(std::size_t n) { return n > 1; }
  static constexpr std::size_t capacity(std::size_t n) { return n - 1; }
  // The characters up to the terminator (or all N-1 of them if a raw image lacks one).
  static std::string_view view(const char* data, std::size_t n) { return {data, strnlen(data, n - 1)}; }
  static void assign(char* data, std::size_t n, std::string_view text) {
    std::size_t length = std::min(text.size(), n - 1);
    std::memmove(data, text.data(), length);
    std::memset(data + length, 0, n - length);
  }
};

struct LengthPrefixed {  // PSTRING(n): a length byte and up to 255 characters
  static constexpr bool fits(std::size_t n) { return n > 1 && n <= 256; }
  static constexpr std::size_t capacity(std::size_t n) { return n - 1; }
  // The characters the length byte counts (at most N-1, whatever a raw image says).
  static std::string_view view(const char* data, std::size_t n) {
    return {data + 1, std::min<std::size_t>(static_cast<unsigned char>(data[0]), n - 1)};
  }
  static void assign(char* data, std::size_t n, std::string_view text) {
    std::size_t length = std::min(text.size(), n - 1);
    std::memmove(data + 1, text.data(), length);
    std::memset(data + 1 + length, 0, n - 1 - length);
    data[0] = static_cast<char>(length);
  }
};

template <std::size_t N, class Layout>
class FixedText {
  static_assert(Layout::fits(N), "a fixed text's length does not fit its kind");

 public:
  static constexpr std::size_t capacity = Layout::capacity(N);

  FixedText() { Layout::assign(data_, N, {}); }
  // Any text converts, as on assignment.
  template <TextLike T>
  FixedText(const T& text) {  // NOLINT(google-explicit-constructor)
    Layout::assign(data_, N, std::string_view(text));
  }
  template <TextLike T>
  FixedText& operator=(const T& text) {
    Layout::assign(data_, N, std::string_view(text));
    return *this;
  }

  std::string_view view() const { return Layout::view(data_, N); }
  operator std::string_view() const { return view(); }
  std::string_view clipped() const { return clip(view()); }
  std::string str() const { return std::string(clipped()); }

  char* data() { return data_; }
  const char* data() const { return data_; }

 private:
  char data_[N];
};

template <std::size_t N>
using String = FixedText<N, BlankPadded>;
template <std::size_t N>
using CString = FixedText<N, ZeroTerminated>;
template <std::size_t N>
using PString = FixedText<N, LengthPrefixed>;

template <class T>
inline constexpr bool is_fixed_text = false;
template <std::size_t N, class Layout>
inline constexpr bool is_fixed_text<FixedText<N, Layout>> = true;

// Comparisons where at least one side is a fixed text; the other may be any text.
template <class A, class B>
concept FixedTextPair = (is_fixed_text<A> || is_fixed_text<B>)&&TextLike<A>&& TextLike<B>;

template <class A, class B>
requires FixedTextPair<A, B>
bool operator==(const A& a, const B& b) { return equalText(std::string_view(a), std::string_view(b)); }

template <class A, class B>
requires FixedTextPair<A, B> std::strong_ordering operator<=>(const A& a, const B& b) {
  return compareText(std::string_view(a), std::string_view(b));
}

}  // namespace rt

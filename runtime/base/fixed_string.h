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

template <std::size_t N>
class String {
  static_assert(N > 0, "STRING needs at least one character");

 public:
  static constexpr std::size_t capacity = N;

  String() { std::memset(data_, ' ', N); }
  // Any text converts, as on assignment.
  template <TextLike T>
  String(const T& text) {  // NOLINT(google-explicit-constructor)
    assign(std::string_view(text));
  }
  template <TextLike T>
  String& operator=(const T& text) {
    assign(std::string_view(text));
    return *this;
  }

  // All N characters, trailing blanks included.
  std::string_view view() const { return {data_, N}; }
  operator std::string_view() const { return view(); }
  std::string_view clipped() const { return clip(view()); }
  std::string str() const { return std::string(clipped()); }

  char* data() { return data_; }
  const char* data() const { return data_; }

 private:
  void assign(std::string_view text) {
    std::size_t n = std::min(text.size(), N);
    std::memmove(data_, text.data(), n);
    std::memset(data_ + n, ' ', N - n);
  }

  char data_[N];
};

template <std::size_t N>
class CString {
  static_assert(N > 1, "CSTRING needs room for one character and its terminator");

 public:
  static constexpr std::size_t capacity = N - 1;

  CString() { std::memset(data_, 0, N); }
  // Any text converts, as on assignment.
  template <TextLike T>
  CString(const T& text) {  // NOLINT(google-explicit-constructor)
    assign(std::string_view(text));
  }
  template <TextLike T>
  CString& operator=(const T& text) {
    assign(std::string_view(text));
    return *this;
  }

  // The characters up to the terminator (or all N-1 of them if a raw image lacks one).
  std::string_view view() const { return {data_, strnlen(data_, N - 1)}; }
  operator std::string_view() const { return view(); }
  std::string_view clipped() const { return clip(view()); }
  std::string str() const { return std::string(clipped()); }

  char* data() { return data_; }
  const char* data() const { return data_; }

 private:
  void assign(std::string_view text) {
    std::size_t n = std::min(text.size(), N - 1);
    std::memmove(data_, text.data(), n);
    std::memset(data_ + n, 0, N - n);
  }

  char data_[N];
};

template <std::size_t N>
class PString {
  static_assert(N > 1 && N <= 256, "PSTRING holds a length byte and up to 255 characters");

 public:
  static constexpr std::size_t capacity = N - 1;

  PString() { std::memset(data_, 0, N); }
  // Any text converts, as on assignment.
  template <TextLike T>
  PString(const T& text) {  // NOLINT(google-explicit-constructor)
    assign(std::string_view(text));
  }
  template <TextLike T>
  PString& operator=(const T& text) {
    assign(std::string_view(text));
    return *this;
  }

  // The characters the length byte counts (at most N-1, whatever a raw image says).
  std::string_view view() const {
    return {data_ + 1, std::min<std::size_t>(static_cast<unsigned char>(data_[0]), N - 1)};
  }
  operator std::string_view() const { return view(); }
  std::string_view clipped() const { return clip(view()); }
  std::string str() const { return std::string(clipped()); }

  char* data() { return data_; }
  const char* data() const { return data_; }

 private:
  void assign(std::string_view text) {
    std::size_t n = std::min(text.size(), N - 1);
    std::memmove(data_ + 1, text.data(), n);
    std::memset(data_ + 1 + n, 0, N - 1 - n);
    data_[0] = static_cast<char>(n);
  }

  char data_[N];
};

template <class T>
inline constexpr bool is_fixed_text = false;
template <std::size_t N>
inline constexpr bool is_fixed_text<String<N>> = true;
template <std::size_t N>
inline constexpr bool is_fixed_text<CString<N>> = true;
template <std::size_t N>
inline constexpr bool is_fixed_text<PString<N>> = true;

// Comparisons where at least one side is a fixed text; the other may be any text.
template <class A, class B>
concept FixedTextPair = (is_fixed_text<A> || is_fixed_text<B>) &&
                        TextLike<A> && TextLike<B>;

template <class A, class B>
  requires FixedTextPair<A, B>
bool operator==(const A& a, const B& b) {
  return equal_text(std::string_view(a), std::string_view(b));
}

template <class A, class B>
  requires FixedTextPair<A, B>
std::strong_ordering operator<=>(const A& a, const B& b) {
  return compare_text(std::string_view(a), std::string_view(b));
}

}  // namespace rt

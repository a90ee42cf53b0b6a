/*
 * Every allocation goes through reserve(), and moves only exchange the three fields. capacity_
 * counts text bytes, one fewer than the block has, so release() can write its NUL without growing.
 */
#include "suite/tenlor/text_block.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

TextBlock::TextBlock(std::string_view text) { append(text.data(), text.size()); }

TextBlock::~TextBlock() { std::free(data_); }

TextBlock::TextBlock(TextBlock&& other) noexcept { swap(other); }

// The old block passes to `gone`, which frees it on return; `other` ends empty, without a block.
TextBlock& TextBlock::operator=(TextBlock&& other) noexcept {
  TextBlock gone(std::move(*this));
  swap(other);
  return *this;
}

void TextBlock::swap(TextBlock& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(capacity_, other.capacity_);
}

void TextBlock::reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  // One byte more than asked, for the NUL that release() writes.
  auto* grown = static_cast<char*>(std::realloc(data_, capacity + 1));
  // A failed realloc leaves the old block allocated, so data_ and the text survive the exception.
  if (grown == nullptr) throw std::bad_alloc();
  data_ = grown;
  capacity_ = capacity;
}

void TextBlock::grow(std::size_t more) { reserve(std::max(size_ + more, 2 * capacity_)); }

void TextBlock::insert(std::size_t at, std::string_view text) { replace(at, 0, text); }

void TextBlock::replace(std::size_t at, std::size_t length, std::string_view text) {
  if (length == 0 && text.empty()) return;
  // Since size_ never exceeds capacity_, this holds only when `text` is longer than `length`: the
  // difference cannot wrap. `text` must not view this block, which growing may free.
  if (size_ + text.size() - length > capacity_) grow(text.size() - length);
  std::memmove(data_ + at + text.size(), data_ + at + length, size_ - at - length);
  if (!text.empty()) std::memcpy(data_ + at, text.data(), text.size());
  size_ = size_ - length + text.size();
}

char* TextBlock::release() {
  reserve(size_);
  if (data_ == nullptr) reserve(1);  // an empty text is still a block
  data_[size_] = '\0';
  char* block = std::exchange(data_, nullptr);
  size_ = 0;
  capacity_ = 0;
  return block;
}

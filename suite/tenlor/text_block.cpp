#include "suite/tenlor/text_block.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

TextBlock::TextBlock(std::string_view text) { append(text.data(), text.size()); }

TextBlock::~TextBlock() { std::free(data_); }

TextBlock::TextBlock(TextBlock&& other) noexcept { swap(other); }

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
  if (grown == nullptr) throw std::bad_alloc();
  data_ = grown;
  capacity_ = capacity;
}

void TextBlock::makeRoom(std::size_t more) {
  if (size_ + more > capacity_) reserve(std::max(size_ + more, 2 * capacity_));
}

void TextBlock::append(const char* text, std::size_t length) {
  if (length == 0) return;
  makeRoom(length);
  std::memcpy(data_ + size_, text, length);
  size_ += length;
}

void TextBlock::append(std::size_t count, char c) {
  makeRoom(count);
  std::memset(data_ + size_, c, count);
  size_ += count;
}

TextBlock& TextBlock::operator+=(std::string_view text) {
  append(text.data(), text.size());
  return *this;
}

TextBlock& TextBlock::operator+=(char c) {
  append(1, c);
  return *this;
}

void TextBlock::insert(std::size_t at, std::string_view text) { replace(at, 0, text); }

void TextBlock::replace(std::size_t at, std::size_t length, std::string_view text) {
  if (length == 0 && text.empty()) return;
  if (text.size() > length) makeRoom(text.size() - length);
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

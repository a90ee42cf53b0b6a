// `TextBlock`: a text in one block of memory from malloc and realloc, the text at the block's
// start. release() hands the block over NUL-terminated: the block a host of the C interface
// receives and frees with free(), so an answer written into a TextBlock is handed to the host
// without a copy. It grows by doubling; a block that cannot grow throws std::bad_alloc.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

class TextBlock {
 public:
  TextBlock() = default;
  explicit TextBlock(std::string_view text);
  ~TextBlock();
  TextBlock(TextBlock&& other) noexcept;
  TextBlock& operator=(TextBlock&& other) noexcept;
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_, size_}; }
  explicit operator std::string() const { return std::string(view()); }

  void reserve(std::size_t capacity);
  void clear() { size_ = 0; }
  // The appends are written here, where the compiler sees them: a document makes many short ones.
  void append(const char* text, std::size_t length) {
    if (length == 0) return;
    if (size_ + length > capacity_) grow(length);
    std::memcpy(data_ + size_, text, length);
    size_ += length;
  }
  void append(std::size_t count, char c) {
    if (size_ + count > capacity_) grow(count);
    std::memset(data_ + size_, c, count);
    size_ += count;
  }
  TextBlock& operator+=(std::string_view text) {
    append(text.data(), text.size());
    return *this;
  }
  TextBlock& operator+=(char c) {
    append(1, c);
    return *this;
  }
  void insert(std::size_t at, std::string_view text);
  void replace(std::size_t at, std::size_t length, std::string_view text);
  void swap(TextBlock& other) noexcept;

  // The block with a NUL after the text, for the receiver to free with free(); this text is then
  // empty and holds no block.
  char* release();

 private:
  // Room for `more` bytes after the text: at least twice the block.
  void grow(std::size_t more);

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

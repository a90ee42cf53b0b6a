// Reading and writing a value at any byte of a packed record, where it may lie unaligned.
#pragma once

#include <cstddef>
#include <cstring>

namespace rt {

template <class T>
T loadAt(const std::byte* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

template <class T>
void saveAt(std::byte* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

}  // namespace rt

// A file's bytes, read whole or written whole: what a program left on disk, or a damaged file.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fixture {

// The file's bytes; empty when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The file as a case starts from: holding `bytes`, or missing where there are none.
inline void startFile(const std::filesystem::path& file, const std::optional<std::string>& bytes) {
  std::filesystem::remove(file);
  if (bytes) writeFile(file, *bytes);
}

}  // namespace fixture

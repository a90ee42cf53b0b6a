// A fresh folder for one test or benchmark, the process's current directory while it lives; on
// destruction the current directory is put back and the folder removed with all it holds.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace fixture {

class ScratchFolder {
 public:
  ScratchFolder() : old_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvin_test_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path old_;
  std::filesystem::path path_;
};

}  // namespace fixture

#pragma once
// A fresh folder for one test, removed with everything in it when the test ends; the process's
// current directory is put back as it was.

#include <filesystem>
#include <fstream>
#include <string>

namespace rt::test {

class TempFolder {
 public:
  TempFolder() : saved_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rt_sys_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::filesystem::current_path(saved_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes a file (and its folders) below the folder; returns its full path.
  std::filesystem::path write(const std::string& relative, const std::string& content = "") const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

  std::string read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path saved_;
  std::filesystem::path path_;
};

}  // namespace rt::test

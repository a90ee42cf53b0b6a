// make_demo <folder>: makes the demo installation in a new or empty folder.
#include <cstdio>
#include <filesystem>

#include "tools/demo_installation.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // A missing folder passes as well as an empty one; is_empty is asked only once the path is known
  // to exist.
  if (std::filesystem::exists(folder, error) && !std::filesystem::is_empty(folder, error)) {
    std::fprintf(stderr, "make_demo: %s is not empty; the demo goes into a new or empty folder\n", argv[1]);
    return 1;
  }
  fixture::makeDemoInstallation(folder);
  // canonical needs a path that exists, so it can only follow the making.
  std::printf("demo installation made in %s\n", std::filesystem::canonical(folder).c_str());
  return 0;
}

#pragma once
// The debugger output channel: the line-by-line trace that the debug log sends beside its file,
// for a debug viewer to read. The installation points it (installation.h, section "Debug", key
// "Output"): "stderr" sends it to standard error, any other text names a file (relative to the
// installation folder) that every line is appended to, and an empty or missing key, or "none",
// sends it nowhere. Each line is written whole, with a line end, in one write.
//
// A DebugOutputCapture takes every line while it exists, in place of the installation's target,
// so tests can read what was sent.

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct DebugOutputTarget {
  enum Kind { nowhere, standardError, file } kind = nowhere;
  std::filesystem::path path;  // the file, for kind file
};

// Sends one line (without its line end) to the debugger output.
void sendDebugOutput(std::string_view line);

class DebugOutputCapture {
 public:
  DebugOutputCapture();
  ~DebugOutputCapture();
  DebugOutputCapture(const DebugOutputCapture&) = delete;
  DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

  std::vector<std::string> lines() const;

 private:
  friend void sendDebugOutput(std::string_view line);
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  DebugOutputCapture* previous_;
};

}  // namespace rt

/*
 * Builds one escaped, time-stamped line per entry and appends it to the log of the thread's data
 * set. The file is opened anew for each entry, so a changed PLUVPath takes effect with the next
 * one. One lock serves all threads, while the visible switch belongs to each thread.
 */
#include "suite/tenlor/api_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>

#include "runtime/sys/windows_path.h"
#include "suite/tenlor/tenlor_globals.h"

namespace {

std::mutex logLock;
thread_local bool visibleHost = false;

// A text as one part of a log line: each control character written as \xNN and a backslash as
// \\, so that no text can end the line or forge another.
std::string logText(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // escaped as control characters.
    auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      result += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      // Backslash, x, two hex digits and the closing zero.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      result += escape;
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace

void setApiLogVisible(bool visible) { visibleHost = visible; }

std::string apiLogPath() {
  std::string folder = PLUVPath.empty() ? std::string(".") : PLUVPath;
  rt::ResolvedPath resolved = rt::resolveExisting(folder);
  return ((resolved ? resolved.path : std::filesystem::path(folder)) / "APILog.txt").string();
}

void APILogClass::addLogEntry(std::string_view text) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::string line = std::string(stamp) + " " + logText(GLO_NVESTA_USERNAME.str()) + " " + logText(text) + "\n";
  std::lock_guard hold(logLock);
  std::ofstream(apiLogPath(), std::ios::app) << line;
  if (visibleHost) std::fputs(line.c_str(), stderr);
}

void NOMESSAGE(std::string_view text, std::string_view caption) {
  APILogClass().addLogEntry(std::string(caption) + ": " + std::string(text));
}

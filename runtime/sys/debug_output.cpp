/*
 * Sends each line to the newest living capture or, with none, to the installation's target.
 * Captures form a stack through previous_, whose top captureMutex guards, so they must end in the
 * reverse order of their making.
 */
#include "runtime/sys/debug_output.h"

#include <fcntl.h>
#include <unistd.h>

#include "runtime/sys/installation.h"

namespace rt {

namespace {

std::mutex captureMutex;
DebugOutputCapture* capture = nullptr;

void writeLine(int fd, const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    // write may take fewer bytes than asked; the loop then sends the rest.
    ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written <= 0) return;  // a line that cannot be written is lost; the caller goes on
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void sendDebugOutput(std::string_view line) {
  {
    std::lock_guard lock(captureMutex);
    if (capture) {
      // captureMutex is still held here, so the capture's destructor, which needs it, cannot end
      // the capture while the line is added.
      std::lock_guard captured(capture->mutex_);
      capture->lines_.emplace_back(line);
      return;
    }
  }
  DebugOutputTarget target = installation().debugOutput;
  std::string text = std::string(line) + "\n";
  if (target.kind == DebugOutputTarget::standardError) {
    writeLine(STDERR_FILENO, text);
  } else if (target.kind == DebugOutputTarget::file) {
    // O_APPEND puts each write at the file's current end, even when other programs append too.
    int fd = ::open(target.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return;
    writeLine(fd, text);
    ::close(fd);
  }
}

DebugOutputCapture::DebugOutputCapture() {
  std::lock_guard lock(captureMutex);
  previous_ = capture;
  capture = this;
}

DebugOutputCapture::~DebugOutputCapture() {
  std::lock_guard lock(captureMutex);
  capture = previous_;
}

std::vector<std::string> DebugOutputCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace rt

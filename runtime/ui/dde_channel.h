// Requests other programs send a running program, in place of the Windows messages that carry
// them there (a DDE command such as "[KELVO]").
//
// While a DdeChannel lives, the program takes such requests on a local socket of its own in the
// installation folder (ddeChannelFile; runtime/sys/local_request_server.h tells who may connect
// and what a request may hold) and each one reaches the window the channel was made for as the
// DDE event, Event::DdeCommand, whose text `ddeValue()` (window.h) gives while the window serves
// it.
// A request that comes while the window takes no input (another window of its thread above it)
// is dropped, as any input then is.
//
//   DdeChannel channel(frame);        // after frame.open()
#pragma once

#include <filesystem>
#include <memory>

#include "runtime/ui/front.h"

namespace rt {
class LocalRequestServer;
}

namespace rt::ui {

class Window;

// The longest request text a program takes.
inline constexpr std::size_t kDdeRequestLength = 255;

// The socket of this process: "<program>.<process id>.dde" in the installation folder. A channel
// that opens first removes the sockets there that programs killed before they could left behind
// (removeDeadSockets).
std::filesystem::path ddeChannelFile();

class DdeChannel {
 public:
  // A channel that cannot be opened (a folder that cannot be written, a path too long for a
  // socket) leaves the program without one; the debugger output says why.
  explicit DdeChannel(const Window& window);
  ~DdeChannel();
  DdeChannel(const DdeChannel&) = delete;
  DdeChannel& operator=(const DdeChannel&) = delete;

 private:
  std::unique_ptr<LocalRequestServer> server_;
};

}  // namespace rt::ui

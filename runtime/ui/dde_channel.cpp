/*
 * Listens on a per-process socket and turns each request text into a Dde input for one window.
 */
#include "runtime/ui/dde_channel.h"

#include <errno.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "runtime/sys/debug_output.h"
#include "runtime/sys/installation.h"
#include "runtime/sys/local_request_server.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {

std::filesystem::path ddeChannelFile() {
  return installation().folder / (std::string(program_invocation_short_name) + "." + std::to_string(getpid()) + ".dde");
}

DdeChannel::DdeChannel(const Window& window) {
  Session& session = Session::current();
  WindowId id = window.id();
  removeDeadSockets(installation().folder, ".dde");
  try {
    // The handler keeps the window's id, not the window: ids are never reused, so a late request
    // cannot reach another window. The session is held by reference and must outlive the server.
    server_ =
        std::make_unique<LocalRequestServer>(ddeChannelFile(), kDdeRequestLength, [&session, id](std::string text) {
          session.send(Input{.kind = InputKind::Dde, .window = id, .text = std::move(text)});
        });
  } catch (const std::system_error& error) {
    sendDebugOutput(std::string("No channel for requests of other programs: ") + error.what());
  }
}

// Defined here because unique_ptr needs the complete LocalRequestServer to delete it.
DdeChannel::~DdeChannel() = default;

}  // namespace rt::ui

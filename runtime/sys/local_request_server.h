#pragma once
// A local socket on which other processes of the same user hand this process short requests.
//
// The server listens on a Unix socket file it creates at `path` (a file left there by a process
// that ended is replaced), readable and writable by its owner only; it takes connections from
// processes of the same user only, one at a time, on a thread of its own. A request is the text a
// client writes, up to a newline or the end of what it sends, at most `max_request` bytes; the
// server answers "OK\n" once `deliver` has taken the request; a connection closed with nothing
// written is no request. A longer request, or one not
// complete within a second, is refused: the connection closes without an answer and nothing is
// delivered. The server stops, and removes its file, when it is destroyed.
//
//   LocalRequestServer server(folder / "raptiq.4711.dde", 255, [](std::string text) { ... });

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace rt {

// Removes the socket files in `folder` whose names end in `suffix` and on which nobody listens:
// a connection to them is refused (their process was killed before it could remove them). A
// socket that takes the connection stays, and so does one that cannot be reached (another
// user's): whether its process lives is never judged from its name, which says nothing of
// another machine's processes in a shared folder.
void removeDeadSockets(const std::filesystem::path& folder, std::string_view suffix);

class LocalRequestServer {
 public:
  // Throws std::system_error when the socket cannot be made (a path longer than a socket address
  // holds, a folder that cannot be written).
  LocalRequestServer(std::filesystem::path path, std::size_t max_request, std::function<void(std::string)> deliver);
  ~LocalRequestServer();
  LocalRequestServer(const LocalRequestServer&) = delete;
  LocalRequestServer& operator=(const LocalRequestServer&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  void serve();
  void serveClient(int client);

  std::filesystem::path path_;
  std::size_t max_request_;
  std::function<void(std::string)> deliver_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};  // a pipe whose end being written wakes the server to stop
  std::thread thread_;
};

}  // namespace rt

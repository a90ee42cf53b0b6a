// A client of the local request socket a program listens on (runtime/sys/local_request_server.h),
// as another program of the same user would use it.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace fixture {

// Sends `text` and a line end to the socket at `path`; answers what the server wrote back before
// it closed the connection: "OK\n" for a request taken, "" for one refused or no server there.
inline std::string sendLocalRequest(const std::filesystem::path& path, std::string_view text) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "";
  std::string answer;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    std::string request = std::string(text) + "\n";
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      char chunk[64];
      for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) answer.append(chunk, static_cast<std::size_t>(got));
    }
  }
  close(fd);
  return answer;
}

}  // namespace fixture

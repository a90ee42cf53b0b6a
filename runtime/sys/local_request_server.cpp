/*
 * Receives short requests on a Unix socket and passes them to `deliver_` on the server's own
 * thread. The constructor makes the socket and the stop pipe before it starts serve(), which waits
 * on both and gives one client at a time to serveClient. The destructor wakes the thread through
 * the pipe and joins it before closing anything. `deliver_` must not throw, since nothing on that
 * thread catches it, and must not destroy the server, which would make the thread join itself.
 */
#include "runtime/sys/local_request_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

namespace rt {
namespace {

// The time for a whole request, not for each read.
constexpr std::chrono::milliseconds kRequestTime{1000};
constexpr int kBacklog = 4;

// Takes the reason from errno, so callers set or restore errno just before the call.
[[noreturn]] void fail(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

// A file of that name that a process which ended left behind goes; anything else stays and the
// socket is not made.
void removeOldSocket(const std::filesystem::path& path) {
  struct stat old {};
  // When there is nothing to look at, bind reports any real trouble with the path. lstat does not
  // follow a symbolic link, so a link counts as something else and stays.
  if (lstat(path.c_str(), &old) != 0) return;
  if (!S_ISSOCK(old.st_mode)) {
    errno = EEXIST;
    fail(path.string());
  }
  unlink(path.c_str());
}

// Whether a connection to the socket at `path` is refused: nobody listens there.
bool refused(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& name = path.native();
  // The path needs room for its closing zero byte, hence >= and not >.
  if (name.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  int result = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  // Kept at once, because close may change errno.
  int error = errno;
  close(probe);
  return result != 0 && error == ECONNREFUSED;
}

bool sameUser(int client) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

}  // namespace

void removeDeadSockets(const std::filesystem::path& folder, std::string_view suffix) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(suffix) || !entry.is_socket(error)) continue;
    // A live server sees this probe as a connection with nothing written and ignores it.
    if (refused(entry.path())) unlink(entry.path().c_str());
  }
}

LocalRequestServer::LocalRequestServer(std::filesystem::path path, std::size_t max_request,
                                       std::function<void(std::string)> deliver)
    : path_(std::move(path)), max_request_(max_request), deliver_(std::move(deliver)) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& name = path_.native();
  if (name.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    fail(name);
  }
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  removeOldSocket(path_);
  listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) fail("socket");
  // The socket file takes the socket's mode as bind makes it: no moment in which others may connect.
  if (fchmod(listener_, S_IRUSR | S_IWUSR) != 0 ||
      bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    int error = errno;
    close(listener_);
    errno = error;
    fail(name);
  }
  // From here on the socket file is this server's own, so a failure must also remove it; the
  // destructor does not run when the constructor throws.
  if (chmod(name.c_str(), S_IRUSR | S_IWUSR) != 0 || listen(listener_, kBacklog) != 0 || pipe2(stop_, O_CLOEXEC) != 0) {
    int error = errno;
    close(listener_);
    unlink(name.c_str());
    errno = error;
    fail(name);
  }
  thread_ = std::thread([this] { serve(); });
}

LocalRequestServer::~LocalRequestServer() {
  char stop = 1;
  // The write is repeated after a signal; without the byte, join would wait forever.
  while (write(stop_[1], &stop, 1) < 0 && errno == EINTR) {
  }
  thread_.join();
  close(listener_);
  close(stop_[0]);
  close(stop_[1]);
  unlink(path_.c_str());
}

void LocalRequestServer::serve() {
  for (;;) {
    pollfd waiting[] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(waiting, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Tested before accept, so clients still queued do not delay the stop.
    if (waiting[1].revents != 0) return;
    int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    if (sameUser(client)) serveClient(client);
    close(client);
  }
}

void LocalRequestServer::serveClient(int client) {
  std::string request;
  auto deadline = std::chrono::steady_clock::now() + kRequestTime;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{client, POLLIN, 0};
    // The time left shrinks with each pass: after 600 ms, poll waits at most 400 ms. The test for
    // <= 0 comes first because a negative timeout would make poll wait without limit.
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return;
    char chunk[256];
    ssize_t got = read(client, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return;
    if (got == 0 && request.empty()) return;  // a probe of whether anybody listens
    if (got == 0) break;
    request.append(chunk, static_cast<std::size_t>(got));
    // The newline is sought before the size is tested: with a limit of 255, 255 bytes and a
    // newline make 256 but are accepted. Text after the newline is dropped, and a newline alone
    // delivers an empty request.
    if (std::size_t end = request.find('\n'); end != std::string::npos) {
      request.resize(end);
      break;
    }
    if (request.size() > max_request_) return;
  }
  if (request.size() > max_request_) return;
  deliver_(std::move(request));
  static constexpr char kAnswer[] = "OK\n";
  // The length leaves out the closing zero byte. MSG_NOSIGNAL keeps a client that has already gone
  // from ending this process with SIGPIPE.
  send(client, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
}

}  // namespace rt

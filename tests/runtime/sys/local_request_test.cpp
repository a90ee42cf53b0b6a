// The local request socket: what a client's request delivers, the bound on its length, and the
// socket file a process that ended left behind.
#include "tests/support/local_request.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/sys/local_request_server.h"
#include "tests/runtime/sys/temp_folder.h"

namespace rt {
namespace {

struct Delivered {
  std::mutex mutex;
  std::vector<std::string> texts;
  std::function<void(std::string)> sink() {
    return [this](std::string text) {
      std::lock_guard lock(mutex);
      texts.push_back(std::move(text));
    };
  }
};

TEST(LocalRequestServer, DeliversEachRequestUpToItsLineEndAndRefusesALongerOne) {
  test::TempFolder folder;
  Delivered delivered;
  std::filesystem::path path = folder.path() / "tool.1.dde";
  {
    LocalRequestServer server(path, 8, delivered.sink());
    EXPECT_EQ(fixture::sendLocalRequest(path, "[KELVO]"), "OK\n");
    EXPECT_EQ(fixture::sendLocalRequest(path, "12345678"), "OK\n");  // as long as it may be
    EXPECT_EQ(fixture::sendLocalRequest(path, "123456789"), "");
    EXPECT_EQ(fixture::sendLocalRequest(path, "one\ntwo"), "OK\n");  // the first line only
  }
  EXPECT_EQ(delivered.texts, (std::vector<std::string>{"[KELVO]", "12345678", "one"}));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(fixture::sendLocalRequest(path, "[KELVO]"), "");  // nobody listens any more
}

TEST(LocalRequestServer, ReplacesASocketLeftBehindButNoOtherFile) {
  test::TempFolder folder;
  Delivered delivered;
  std::filesystem::path left = folder.path() / "tool.2.dde";
  int old = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, left.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(old, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(old);  // its process ended; the file stays
  {
    LocalRequestServer server(left, 8, delivered.sink());
    EXPECT_EQ(fixture::sendLocalRequest(left, "x"), "OK\n");
  }
  std::filesystem::path notes = folder.path() / "tool.3.dde";
  std::ofstream(notes) << "the user's own file";
  EXPECT_THROW(LocalRequestServer(notes, 8, delivered.sink()), std::system_error);
  EXPECT_TRUE(std::filesystem::is_regular_file(notes));
  EXPECT_THROW(LocalRequestServer(folder.path() / std::string(120, 'n'), 8, delivered.sink()), std::system_error);
}

// A process killed while it listened leaves its socket; a start removes it because a connection
// to it is refused, while the socket of a process that still listens stays and takes requests.
TEST(LocalRequestServer, AStartRemovesTheSocketOfAKilledProcessOnly) {
  test::TempFolder folder;
  std::filesystem::path killed = folder.path() / "tool.100.dde";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LocalRequestServer server(killed, 8, [](std::string) {});
    char up = 1;
    if (write(ready[1], &up, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char up = 0;
  ASSERT_EQ(read(ready[0], &up, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(std::filesystem::is_socket(killed));

  Delivered delivered;
  std::filesystem::path live = folder.path() / "tool.200.dde";
  LocalRequestServer server(live, 8, delivered.sink());
  std::filesystem::path notes = folder.path() / "notes.dde";
  std::ofstream(notes) << "the user's own file";

  removeDeadSockets(folder.path(), ".dde");
  EXPECT_FALSE(std::filesystem::exists(killed));
  EXPECT_TRUE(std::filesystem::is_socket(live));
  EXPECT_TRUE(std::filesystem::is_regular_file(notes));
  EXPECT_EQ(fixture::sendLocalRequest(live, "[KELVO]"), "OK\n");
  std::lock_guard lock(delivered.mutex);
  EXPECT_EQ(delivered.texts, std::vector<std::string>{"[KELVO]"});  // the probe was no request
}

}  // namespace
}  // namespace rt

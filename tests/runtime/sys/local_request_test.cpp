// The local request socket: what a client's request delivers, the bound on its length, and the
// socket file a process that ended left behind.
#include "tests/support/local_request.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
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

}  // namespace
}  // namespace rt

#include "suite/tenlor/tenlor_globals.h"

namespace {

std::mutex serverLock;
ServerAndDatabase server;

}  // namespace

ServerAndDatabase serverAndDatabase() {
  std::lock_guard hold(serverLock);
  return server;
}

void setServerAndDatabase(std::string_view name, std::string_view database) {
  std::lock_guard hold(serverLock);
  server.server = name;
  server.database = database;
}

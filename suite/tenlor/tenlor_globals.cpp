/*
 * Holds the process-wide server and database names; both are read and written under one lock, so a
 * reader gets a matching pair, as a copy.
 */
#include "suite/tenlor/tenlor_globals.h"

#include "suite/tenlor/utf8_text.h"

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
  assignText(server.server, name);
  assignText(server.database, database);
}

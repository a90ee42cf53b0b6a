/*
 * Maps upper-cased names to SQLite shared-cache memory URIs under one mutex, each entry holding a
 * connection that keeps its database alive.
 */
#include "runtime/data/memory_store.h"

#include "runtime/base/text.h"

namespace rt {

MemoryStore& MemoryStore::instance() {
  static MemoryStore store;
  return store;
}

std::string MemoryStore::uri(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto found = stores_.find(upper(name));
  return found == stores_.end() ? std::string() : found->second.uri;
}

std::string MemoryStore::create(std::string_view name) {
  std::lock_guard lock(mutex_);
  // The number grows at each create, so a name made again gets a new URI and shares nothing with
  // connections still open on its earlier store.
  std::string uri = "file:tarvin-memory-" + std::to_string(++generation_) + "?mode=memory&cache=shared";
  Database keeper(uri, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, 0);
  stores_[upper(name)] = Store{uri, std::move(keeper)};
  return uri;
}

}  // namespace rt

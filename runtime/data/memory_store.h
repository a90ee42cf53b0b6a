// Internal to runtime/data: the stores of MEMORY-driver tables, named in-memory databases that
// live from their create to the end of the program, shared by every instance that opens the name.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "runtime/data/sqlite_handle.h"

namespace rt {

class MemoryStore {
 public:
  static MemoryStore& instance();

  // The URI that opens the named store (names ignore case), or empty when none was created.
  std::string uri(std::string_view name) const;
  // A new empty store under the name, in place of any earlier one; returns its URI.
  std::string create(std::string_view name);

 private:
  struct Store {
    std::string uri;
    Database keeper;  // holds the store's memory while no table has it open
  };
  mutable std::mutex mutex_;
  std::map<std::string, Store> stores_;
  int generation_ = 0;
};

}  // namespace rt

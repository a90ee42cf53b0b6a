#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// A host that loads the library finds none of the SQLite inside it, so the host's own SQLite and
// ours never take each other's place.
TEST(NVesta, LoadsWithoutExportingItsSqlite) {
  void* library = dlopen(N_VESTA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const char* name : {"sqlite3_open_v2", "sqlite3_key_v2", "sqlite3_exec", "sqlite3_libversion"}) {
    EXPECT_EQ(dlsym(library, name), nullptr) << name;
  }
  dlclose(library);
}

}  // namespace

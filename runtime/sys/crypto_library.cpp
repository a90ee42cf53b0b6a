/*
 * Loads libcrypto and fills a table with the address of each listed function on the first call of
 * tarvinCryptoLibrary. A failure prints its reason and aborts, so no caller gets a null entry.
 */
#define TARVIN_CRYPTO_LOADING  // the functions' own names, to find them in the library
#include "runtime/sys/crypto_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kLibcrypto = "libcrypto.so.3";

[[noreturn]] void cannotLoad(const char* why) {
  std::fprintf(stderr, "The cryptography library %s cannot be loaded: %s\n", kLibcrypto, why);
  std::abort();
}

template <class Function>
void find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (function == nullptr) cannotLoad((std::string("it has no ") + name).c_str());
}

TarvinCryptoLibrary load() {
  // RTLD_NOW resolves the library's own symbols here, so a missing one fails at loading and not in
  // a later call.
  void* library = dlopen(kLibcrypto, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    cannotLoad(why != nullptr ? why : "no reason given");
  }
  TarvinCryptoLibrary functions{};
#define TARVIN_CRYPTO_FIND(name) find(library, #name, functions.name);
  TARVIN_CRYPTO_FUNCTIONS(TARVIN_CRYPTO_FIND)
#undef TARVIN_CRYPTO_FIND
  return functions;
}

}  // namespace

extern "C" const TarvinCryptoLibrary* tarvinCryptoLibrary(void) {
  // A local static is initialised once: threads that call meanwhile wait until load() returns.
  static const TarvinCryptoLibrary functions = load();  // the library stays loaded for the process
  return &functions;
}

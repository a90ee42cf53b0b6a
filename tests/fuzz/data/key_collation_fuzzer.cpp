// Feeds arbitrary bytes to the keys' text comparison: it must be a total order whatever the
// bytes (invalid UTF-8, NUL bytes), or an index built with it would be corrupt.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/data/key_collation.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

int sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Three texts: the first two bytes give the lengths of the first two, the third is the rest.
  if (size < 2) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::string_view a = rest.substr(0, data[0] % (rest.size() + 1));
  rest.remove_prefix(a.size());
  std::string_view b = rest.substr(0, data[1] % (rest.size() + 1));
  std::string_view c = rest.substr(b.size());

  int ab = sign(rt::compareFolded(a, b)), bc = sign(rt::compareFolded(b, c)), ac = sign(rt::compareFolded(a, c));
  check(rt::compareFolded(a, a) == 0);
  check(sign(rt::compareFolded(b, a)) == -ab);
  if (ab <= 0 && bc <= 0) check(ac <= 0);
  if (ab == 0 && bc == 0) check(ac == 0);
  if (ab == 0) check(ac == bc);
  return 0;
}

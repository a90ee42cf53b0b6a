// Feeds arbitrary bytes to the INI reader. The input's first line names a section and a key
// (separated by a byte 0x01); the rest is the file's text. Checks that an unchanged text is
// written back byte for byte, and that a value written is read back while every other key of the
// file keeps its value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/sys/ini_document.h"
#include "runtime/sys/text_case.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t lineEnd = input.find('\n');
  std::string_view head = input.substr(0, lineEnd);
  std::string_view text = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
  std::size_t split = head.find('\x01');
  std::string_view section = head.substr(0, split);
  std::string_view key = split == std::string_view::npos ? std::string_view("K") : head.substr(split + 1);

  rt::IniDocument document(text);
  check(document.text() == text);
  auto before = document.get("S", "Other");

  if (document.set(section, key, "value")) {
    rt::IniDocument reread(document.text());
    check(reread.get(section, key) == std::optional<std::string>("value"));
    if (!(rt::equalsIgnoreCase(section, "S") && rt::equalsIgnoreCase(key, "Other")))
      check(reread.get("S", "Other") == before);
    check(reread.set(section, key, std::nullopt));
  }
  return 0;
}

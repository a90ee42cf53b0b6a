// Feeds arbitrary pictures and texts to the picture reader: each must give a result or a
// PictureError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/base/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first line is the picture, the rest a text to read with it.
  std::size_t newline = input.find('\n');
  std::string_view picture = input.substr(0, newline);
  std::string_view text = newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);
  try {
    rt::Picture p = rt::Picture::parse(picture);
    if (std::optional<rt::Value> value = p.deformat(text)) p.format(*value);
    p.format(rt::Value::text(text));
  } catch (const rt::PictureError&) {
  }
  return 0;
}

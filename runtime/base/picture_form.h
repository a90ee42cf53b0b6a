// The forms behind Picture, one per picture kind (internal to the run-time's pictures).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/base/picture.h"

namespace rt {

class PictureForm {
 public:
  virtual ~PictureForm() = default;
  virtual std::string format(const Value& value) const = 0;
  virtual std::optional<Value> deformat(std::string_view text) const = 0;
};

// Widest text a picture may describe; larger sizes are refused as nonsense.
inline constexpr int kMaxPictureWidth = 255;

// Each reads the part of the picture after its kind letter; PictureError when it makes no sense.
std::shared_ptr<const PictureForm> makeStringForm(std::string_view desc);
std::shared_ptr<const PictureForm> makeNumberForm(std::string_view desc);
std::shared_ptr<const PictureForm> makeScientificForm(std::string_view desc);
std::shared_ptr<const PictureForm> makeDateForm(std::string_view desc);
std::shared_ptr<const PictureForm> makeTimeForm(std::string_view desc);
// `pattern` is the text between the opening and closing letters.
std::shared_ptr<const PictureForm> makeNumberPatternForm(std::string_view pattern);
std::shared_ptr<const PictureForm> makeKeyinForm(std::string_view pattern);

// Reads a run of digits at `pos` as a size of at most kMaxPictureWidth; nullopt when none.
std::optional<int> readSize(std::string_view desc, std::size_t& pos);
// The value as a number; nullopt when it is too large for one (a text of 40 digits).
std::optional<Decimal> numberOf(const Value& value);

// Throws PictureError saying why; Picture::parse adds the picture itself.
[[noreturn]] void badPicture(const std::string& why);

}  // namespace rt

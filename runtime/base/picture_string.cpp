// Text pictures (@Sn).
#include "runtime/base/picture_form.h"

namespace rt {

namespace {

class StringForm final : public PictureForm {
 public:
  explicit StringForm(std::string_view desc) {
    std::size_t pos = 0;
    std::optional<int> size = readSize(desc, pos);
    if (!size || pos != desc.size()) badPicture("a text picture is \"@S\" and its size");
    size_ = static_cast<std::size_t>(*size);
  }

  // The text cut or padded with blanks to the picture's size.
  std::string format(const Value& value) const override {
    std::string text = value.asText();
    text.resize(size_, ' ');
    return text;
  }

  std::optional<Value> deformat(std::string_view text) const override { return Value::text(text.substr(0, size_)); }

 private:
  std::size_t size_ = 0;
};

}  // namespace

std::shared_ptr<const PictureForm> makeStringForm(std::string_view desc) { return std::make_shared<StringForm>(desc); }

}  // namespace rt

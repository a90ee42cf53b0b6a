// What a control shows and edits: a variable of the procedure, by reference.
//
// A binding reads the variable as its plain value text (numbers in plain decimals, texts without
// trailing blanks) and stores a value text back, converted as an assignment converts it. The
// window formats the value text with the control's picture for display and reads typed text back
// through the same picture.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/base/decimal.h"
#include "runtime/base/text.h"

namespace rt::ui {

class Binding {
 public:
  Binding() = default;

  template <class T>
  explicit Binding(T& variable) {
    if constexpr (std::same_as<T, bool>) {
      numeric_ = true;
      get_ = [&variable] { return std::string(variable ? "1" : "0"); };
      set_ = [&variable](std::string_view text) { variable = text_to_real(text) != 0; };
    } else if constexpr (std::integral<T>) {
      numeric_ = true;
      get_ = [&variable] { return to_text(static_cast<std::int64_t>(variable)); };
      set_ = [&variable](std::string_view text) {
        variable = static_cast<T>(Decimal::from_text(text).to_long());
      };
    } else if constexpr (std::floating_point<T>) {
      numeric_ = true;
      get_ = [&variable] { return to_text(static_cast<double>(variable)); };
      set_ = [&variable](std::string_view text) { variable = static_cast<T>(text_to_real(text)); };
    } else if constexpr (std::same_as<T, Decimal>) {
      numeric_ = true;
      get_ = [&variable] { return variable.to_text(); };
      set_ = [&variable](std::string_view text) { variable = Decimal::from_text(text); };
    } else {
      get_ = [&variable] { return std::string(clip(std::string_view(variable))); };
      set_ = [&variable](std::string_view text) { variable = text; };
    }
  }

  explicit operator bool() const { return static_cast<bool>(get_); }
  bool numeric() const { return numeric_; }
  std::string get() const { return get_(); }
  void set(std::string_view value) const { set_(value); }

 private:
  bool numeric_ = false;
  std::function<std::string()> get_;
  std::function<void(std::string_view)> set_;
};

}  // namespace rt::ui

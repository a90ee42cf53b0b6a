/*
 * Copies the current window's state and place to an INI section and back. kMissing stands for a
 * coordinate that has no key: saving turns it into a removed key, reading an absent key gives it
 * back, and restoring then leaves that property alone. Restoring sets the properties in a fixed
 * order, because the maximised state has to change around the coordinates.
 */
#include "shell/window_position.h"

#include <climits>
#include <optional>
#include <string>

#include "runtime/base/text.h"
#include "runtime/sys/ini_file.h"
#include "runtime/ui/window.h"

namespace shell {
namespace {

using rt::ui::Prop;

constexpr std::int32_t kMissing = INT_MIN;  // a coordinate that was not saved

// A coordinate's INI value; none, which removes the key, for one that is not saved.
std::optional<std::string> coordinateValue(std::int32_t value) {
  if (value == kMissing) return std::nullopt;
  return std::to_string(value);
}

std::int32_t readCoordinate(std::string_view file, std::string_view section, std::string_view key) {
  // The default is kMissing as text, "-2147483648", which converts back to the same number; 0 and
  // small negative coordinates stay ordinary values.
  return rt::textToLong(rt::getIni(section, key, std::to_string(kMissing), file));
}

std::string yesNo(bool on) { return on ? "Yes" : "No"; }

}  // namespace

void SaveWindowPosition(std::string_view iniFile, std::string_view section) {
  rt::ui::Window& w = rt::ui::currentWindow();
  bool maximised = w.propNumber(0, Prop::Maximised) != 0;
  bool minimised = w.propNumber(0, Prop::Minimised) != 0;
  std::int32_t x = kMissing, y = kMissing, width = kMissing, height = kMissing;
  // Skipping this also drops a place and size saved earlier, as the four keys are then removed.
  if (!maximised && !minimised) {
    x = w.propNumber(0, Prop::X);
    y = w.propNumber(0, Prop::Y);
    if (w.propNumber(0, Prop::Resizable) != 0) {
      width = w.propNumber(0, Prop::Width);
      height = w.propNumber(0, Prop::Height);
    }
  }
  const rt::IniKey keys[] = {
      {"Maximize", yesNo(maximised)}, {"Minimize", yesNo(minimised)},    {"XPos", coordinateValue(x)},
      {"YPos", coordinateValue(y)},   {"Width", coordinateValue(width)}, {"Height", coordinateValue(height)},
  };
  rt::putIniKeys(section, keys, iniFile);
}

void RestoreWindowPosition(std::string_view iniFile, std::string_view section) {
  rt::ui::Window& w = rt::ui::currentWindow();
  std::string maximize = rt::getIni(section, "Maximize", "", iniFile);
  // A section that was never saved reads as an empty text and leaves the window as it is.
  if (maximize != "Yes" && maximize != "No") return;
  bool maximise = maximize == "Yes";
  std::int32_t x = readCoordinate(iniFile, section, "XPos");
  std::int32_t y = readCoordinate(iniFile, section, "YPos");
  std::int32_t width = readCoordinate(iniFile, section, "Width");
  std::int32_t height = readCoordinate(iniFile, section, "Height");
  bool wasMaximised = w.propNumber(0, Prop::Maximised) != 0;
  // A maximised window is brought back first and a normal one maximised last, so on a change of
  // state the coordinates are applied to the normal window.
  if (!maximise && wasMaximised) w.setProp(0, Prop::Maximised, 0);
  if (x != kMissing) w.setProp(0, Prop::X, x);
  if (y != kMissing) w.setProp(0, Prop::Y, y);
  if (w.propNumber(0, Prop::Resizable) != 0) {
    if (width != kMissing) w.setProp(0, Prop::Width, width);
    if (height != kMissing) w.setProp(0, Prop::Height, height);
  }
  if (maximise && !wasMaximised) w.setProp(0, Prop::Maximised, 1);
  // The saved "Minimize" key is not consulted.
  w.setProp(0, Prop::Minimised, 0);
}

}  // namespace shell

// Texts between the run-time and Qt. The run-time keeps texts as UTF-8 bytes.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace rt::qt {

inline QString toQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQt(const QString& text) { return text.toStdString(); }

}  // namespace rt::qt

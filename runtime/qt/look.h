// Fonts and colours of the window model in Qt's terms.
//
// Colours are 0xBBGGRR values, -1 for none. A font's empty face, size 0, colour -1 and style 0
// take the value of the font it is drawn within (the window's for a control).
#pragma once

#include <QColor>
#include <QFont>
#include <optional>

#include "runtime/ui/front.h"

namespace rt::qt {

// Points of a window font that gives no size.
inline constexpr int default_font_size = 8;

std::optional<QColor> colour(int bgr);
int bgr(const QColor& colour);

// A window's font: the application's face and default_font_size where the model gives none.
QFont windowFont(const ui::Font& font);
// `font` drawn within `outer`: what it leaves open comes from `outer`.
QFont mergedFont(const ui::Font& font, const QFont& outer);
// The model's font of a Qt font, colour left as -1.
ui::Font modelFont(const QFont& font);

// The file of a picture (image, icon) the model names: a name without a folder that is not in
// the current folder is looked for beside the program, where its pictures are installed, in any
// case of its letters.
QString pictureFile(const std::string& name);

}  // namespace rt::qt

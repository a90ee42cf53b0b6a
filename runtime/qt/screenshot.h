// A picture of what the user sees of a program: each of its windows and open dialogs that is
// on the screen, drawn at its place (a window of its own under a plain title bar with its
// caption), the frame first and dialogs last, on a plain background.
#pragma once

#include <QImage>
#include <QString>

namespace rt::qt {

class Desktop;

QImage grabWindows(const Desktop& desktop);
// Saves the picture as PNG; false when there is nothing to show or the file cannot be written.
bool saveScreenshot(const Desktop& desktop, const QString& file);

}  // namespace rt::qt

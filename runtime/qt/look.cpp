/*
 * Converts colours and fonts between the window model's plain values and Qt's types, and finds the
 * files of pictures the model names. windowFont prepares a base from the application's font and
 * passes it through mergedFont, which replaces only what the model's font states. Picture names
 * are matched against a folder listing that is kept after its first use.
 */
#include "runtime/qt/look.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "runtime/qt/strings.h"

namespace rt::qt {

std::optional<QColor> colour(int bgr) {
  if (bgr < 0) return std::nullopt;
  // Red is the lowest byte: 0x0000FF gives pure red and 0xFF0000 pure blue. Bits above these three
  // bytes are ignored.
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int bgr(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

QFont mergedFont(const ui::Font& font, const QFont& outer) {
  QFont result = outer;
  if (!font.face.empty()) result.setFamily(toQt(font.face));
  if (font.size > 0) result.setPointSize(font.size);
  if (font.style != 0) {
    // The low 12 bits are the weight, and 0 there keeps the outer weight. The three flags below
    // are set either way, so a style with only Italic clears an outer underline.
    int weight = font.style & 0xFFF;
    if (weight > 0) result.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    result.setItalic(font.style & ui::font_style::Italic);
    result.setUnderline(font.style & ui::font_style::Underline);
    result.setStrikeOut(font.style & ui::font_style::Strikeout);
  }
  return result;
}

QFont windowFont(const ui::Font& font) {
  QFont base = QApplication::font();
  base.setPointSize(default_font_size);
  return mergedFont(font, base);
}

ui::Font modelFont(const QFont& font) {
  int style = font.bold() ? ui::font_style::Bold : ui::font_style::Normal;
  if (font.italic()) style |= ui::font_style::Italic;
  if (font.underline()) style |= ui::font_style::Underline;
  if (font.strikeOut()) style |= ui::font_style::Strikeout;
  // A font sized in pixels reports a point size of -1, which mergedFont treats as no size given.
  return ui::Font{fromQt(font.family()), font.pointSize(), -1, style};
}

namespace {

// The files beside the program: its pictures are installed there with it and stay as they are
// while it runs, so the folder is read once.
const QStringList& filesBesideProgram() {
  static const QStringList files = QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files);
  return files;
}

}  // namespace

QString pictureFile(const std::string& name) {
  QString file = toQt(name);
  if (file.isEmpty() || QFileInfo::exists(file) || file.contains('/') || file.contains('\\')) return file;
  const QStringList& files = filesBesideProgram();
  // Picture names are written in any case ("~kelvo.ico" names KELVO.ICO).
  auto found = std::find(files.begin(), files.end(), file);
  // An exact match goes first, so that it wins where two files differ only in case.
  if (found == files.end()) {
    found = std::find_if(files.begin(), files.end(),
                         [&](const QString& beside) { return beside.compare(file, Qt::CaseInsensitive) == 0; });
  }
  return found == files.end() ? file : QDir(QCoreApplication::applicationDirPath()).filePath(*found);
}

}  // namespace rt::qt

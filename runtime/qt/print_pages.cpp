/*
 * Paints the pages of a print document on a paged device, and sets up a PDF writer as one such
 * device. Items are placed in thousandths of an inch; paintPages takes a Scale from the device's
 * resolution and paintItem maps each item through it. The same document therefore keeps its
 * measures on devices of different resolution.
 */
#include "runtime/qt/print_pages.h"

#include <QPainter>
#include <QPdfWriter>

#include "runtime/qt/look.h"
#include "runtime/qt/strings.h"

namespace rt::qt {
namespace {

// Thousandths of an inch on a device of `dpi` dots an inch.
struct Scale {
  double x;
  double y;
  QRectF rect(const ui::Rect& at) const { return {at.x * x, at.y * y, at.width * x, at.height * y}; }
  // Keeps a line at least one dot wide: at 600 dots an inch a width of 1 comes to 0.6 and is
  // raised to 1.
  double width(int thousandths) const { return std::max(1.0, thousandths * x); }
};

Qt::Alignment horizontalAlignment(ui::Align align) {
  switch (align) {
    case ui::Align::Centre: return Qt::AlignHCenter;
    case ui::Align::Right:
    case ui::Align::Decimal: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

void paintItem(QPainter& painter, const Scale& scale, const ui::PageItem& item) {
  QColor ink = colour(item.colour).value_or(Qt::black);
  switch (item.kind) {
    case ui::PageItemKind::Text: {
      QFont font = windowFont(item.font);
      font.setPointSizeF(item.font.size > 0 ? item.font.size : default_font_size);
      painter.setFont(font);
      painter.setPen(ink);
      QRectF at = scale.rect(item.at);
      // Saved so that the clip, which cuts text overrunning its rectangle, does not reach the
      // items painted after it.
      painter.save();
      painter.setClipRect(at);
      painter.drawText(at, static_cast<int>(horizontalAlignment(item.align) | Qt::AlignVCenter | Qt::TextSingleLine),
                       toQt(item.text));
      painter.restore();
      break;
    }
    case ui::PageItemKind::Line:
      // Width and height are the offset to the line's end point, so a height of 0 gives a level
      // line.
      painter.setPen(QPen(ink, scale.width(item.line_width)));
      painter.drawLine(QPointF(item.at.x * scale.x, item.at.y * scale.y),
                       QPointF((item.at.x + item.at.width) * scale.x, (item.at.y + item.at.height) * scale.y));
      break;
    case ui::PageItemKind::Box: {
      // Read again instead of using ink: a box without a colour has no border, whereas text and
      // lines fall back to black.
      std::optional<QColor> border = colour(item.colour);
      painter.setPen(border ? QPen(*border, scale.width(item.line_width)) : QPen(Qt::NoPen));
      std::optional<QColor> fill = colour(item.fill);
      painter.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
      painter.drawRect(scale.rect(item.at));
      painter.setBrush(Qt::NoBrush);
      break;
    }
  }
}

}  // namespace

QPageLayout pageLayout(const ui::PrintDocument& document) {
  bool landscape = document.width > document.height;
  // The size is given upright and the orientation apart. A document 11000 wide and 8500 high
  // becomes 8.5 by 11 inch paper in landscape; equal sides count as portrait.
  QSizeF portrait(std::min(document.width, document.height) / 1000.0,
                  std::max(document.width, document.height) / 1000.0);
  return QPageLayout(QPageSize(portrait, QPageSize::Inch), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

bool paintPages(QPagedPaintDevice& device, const ui::PrintDocument& document) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  Scale scale{device.logicalDpiX() / 1000.0, device.logicalDpiY() / 1000.0};
  bool first = true;
  for (const ui::PrintPage& page : document.pages) {
    // Painting begins on an open first page, so a new page there would leave a blank sheet in
    // front.
    if (!first) device.newPage();
    first = false;
    for (const ui::PageItem& item : page.items) paintItem(painter, scale, item);
  }
  return painter.end();
}

bool writePdf(const ui::PrintDocument& document, const QString& file) {
  QPdfWriter writer(file);
  writer.setTitle(toQt(document.title));
  writer.setCreator(QStringLiteral("Tarvin"));
  // Has to be set before painting, as paintPages derives its scale from the device: 600 dots an
  // inch makes 0.6 dot per thousandth.
  writer.setResolution(600);
  writer.setPageLayout(pageLayout(document));
  return paintPages(writer, document);
}

}  // namespace rt::qt

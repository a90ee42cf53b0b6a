/*
 * Shows the zones as labels in the status bar and keeps the labels as long as their number and
 * widths fit, so that a new text only changes a label; otherwise rebuild makes them all anew.
 */
#include "runtime/qt/status_bar.h"

#include <QLabel>

#include "runtime/qt/strings.h"

namespace rt::qt {
namespace {

QString zoneName(std::size_t index) { return QStringLiteral("zone%1").arg(index + 1); }

std::vector<QLabel*> zoneLabels(QStatusBar& bar, std::size_t count) {
  std::vector<QLabel*> labels;
  for (std::size_t i = 0; i < count; ++i)
    labels.push_back(bar.findChild<QLabel*>(zoneName(i), Qt::FindDirectChildrenOnly));
  return labels;
}

void rebuild(QStatusBar& bar, const std::vector<ui::StatusZone>& zones, const DialogUnits& units) {
  for (QLabel* old : bar.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) delete old;
  for (std::size_t i = 0; i < zones.size(); ++i) {
    QLabel* label = new QLabel(&bar);
    label->setObjectName(zoneName(i));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    int stretch = zones[i].width < 0 ? 1 : 0;
    if (zones[i].width >= 0) label->setFixedWidth(units.x(zones[i].width));
    label->setProperty("zone_width", zones[i].width);
    // A message shown in the bar hides what addWidget put there but not the permanent widgets, so
    // only the first zone gives way to it.
    if (i == 0) {
      bar.addWidget(label, stretch);
    } else {
      bar.addPermanentWidget(label, stretch);
    }
  }
}

}  // namespace

void showStatus(QStatusBar& bar, const std::vector<ui::StatusZone>& zones, const DialogUnits& units) {
  std::vector<QLabel*> labels = zoneLabels(bar, zones.size());
  // Counts all labels, because zoneLabels looks up only the wanted names and would miss a surplus
  // one.
  bool same =
      bar.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size() == static_cast<qsizetype>(zones.size());
  for (std::size_t i = 0; same && i < zones.size(); ++i) {
    // The pixel width is compared too: a new font changes it though the zone's units stay the
    // same.
    same = labels[i] && labels[i]->property("zone_width").toInt() == zones[i].width &&
           (zones[i].width < 0 || labels[i]->minimumWidth() == units.x(zones[i].width));
  }
  if (!same) {
    rebuild(bar, zones, units);
    labels = zoneLabels(bar, zones.size());
  }
  for (std::size_t i = 0; i < zones.size(); ++i) labels[i]->setText(toQt(zones[i].text));
  bar.setVisible(!zones.empty());
}

}  // namespace rt::qt

// The print preview of a report: its pages as they will print, with the preview's own tools
// (zoom, page by page, page set-up, print) and "Save as PDF...". Printing from it prints the
// pages on the printer the user picks and answers printed; closing it answers not printed.
#pragma once

#include <QWidget>

#include "runtime/ui/front.h"

namespace rt::qt {

class Desktop;

void showPreview(Desktop& desktop, const ui::DialogRequest& request, QWidget* parent);

}  // namespace rt::qt

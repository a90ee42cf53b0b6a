// The pages of a report drawn on paper: on a printer, in the print preview, or into a PDF file.
#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>

#include "runtime/ui/print_document.h"

namespace rt::qt {

// The paper of the document, without margins (the items carry their own places).
QPageLayout pageLayout(const ui::PrintDocument& document);
// Draws every page on a device whose page layout is the document's, a new page before each but
// the first; false when the device cannot be painted on.
bool paintPages(QPagedPaintDevice& device, const ui::PrintDocument& document);
// Writes the document as a PDF file; false when the file cannot be written.
bool writePdf(const ui::PrintDocument& document, const QString& file);

}  // namespace rt::qt

/*
 * Shows a print document in a preview window and lets the user save it as a PDF. showPreview sets
 * up the desktop's printer, has paintPages serve the dialog's paint requests and adds a tool bar
 * action leading to askForPdf. It returns without waiting for the user; the outcome reaches the
 * desktop through answer once the dialog finishes. The handlers share ownership of the document,
 * so it outlasts the request.
 */
#include "runtime/qt/print_preview.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <memory>

#include "runtime/qt/desktop.h"
#include "runtime/qt/print_pages.h"
#include "runtime/qt/strings.h"
#include "runtime/ui/print_document.h"

namespace rt::qt {
namespace {

// Asks for a file name beside the preview, without holding Qt's event loop, and writes the PDF.
void askForPdf(QWidget* preview, const std::shared_ptr<const ui::PrintDocument>& document) {
  auto* files = new QFileDialog(preview, QStringLiteral("Save as PDF"), toQt(document->title) + ".pdf",
                                QStringLiteral("PDF files (*.pdf)"));
  files->setObjectName(QStringLiteral("?PDFFile"));
  files->setAcceptMode(QFileDialog::AcceptSave);
  files->setOption(QFileDialog::DontUseNativeDialog);
  files->setDefaultSuffix(QStringLiteral("pdf"));
  files->setAttribute(Qt::WA_DeleteOnClose);
  // With preview as the context object, the connection ends when the preview is destroyed, so the
  // handler does not run with a dangling pointer.
  QObject::connect(files, &QFileDialog::fileSelected, preview, [preview, document](const QString& file) {
    if (!writePdf(*document, file)) {
      QMessageBox::warning(preview, QStringLiteral("Save as PDF"), "The file " + file + " could not be written.");
    }
  });
  files->open();
}

}  // namespace

void showPreview(Desktop& desktop, const ui::DialogRequest& request, QWidget* parent) {
  std::shared_ptr<const ui::PrintDocument> document = request.document;
  // A request without a document previews an empty one, so the pointer can be dereferenced from
  // here on.
  if (!document) document = std::make_shared<ui::PrintDocument>();
  QPrinter& printer = desktop.printer();
  printer.setFullPage(true);
  printer.setPageLayout(pageLayout(*document));
  printer.setDocName(toQt(document->title));
  // The dialog works on this very printer and does not own it, so the printer has to outlive the
  // dialog.
  auto* preview = new QPrintPreviewDialog(&printer, parent);
  preview->setObjectName(QStringLiteral("preview"));
  preview->setWindowTitle(toQt(request.caption));
  preview->setAttribute(Qt::WA_DeleteOnClose);
  preview->setWindowModality(Qt::NonModal);
  preview->resize(1000, 760);
  // The signal can come more than once, whenever the pages have to be generated again, so painting
  // must leave the document unchanged.
  QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                   [document](QPrinter* target) { paintPages(*target, *document); });
  // The dialog has no accessor for its tool bar, so it is searched for among the children. If none
  // is found, the preview opens without the save action.
  if (auto* tools = preview->findChild<QToolBar*>()) {
    tools->addSeparator();
    QAction* save = tools->addAction(QStringLiteral("Save as PDF..."));
    if (QWidget* button = tools->widgetForAction(save)) button->setObjectName(QStringLiteral("?SaveAsPDF"));
    QObject::connect(save, &QAction::triggered, preview, [preview, document] { askForPdf(preview, document); });
  }
  // Copied because the handler runs after this function has returned, when the referenced request
  // may be gone. The desktop is captured by reference and must still exist then.
  ui::RequestId id = request.id;
  QObject::connect(preview, &QDialog::finished, preview, [&desktop, id](int result) {
    desktop.answer(id, ui::DialogAnswer{.confirmed = result == QDialog::Accepted});
  });
  desktop.showing(request, preview);
  preview->show();
  preview->raise();
  preview->activateWindow();
}

}  // namespace rt::qt

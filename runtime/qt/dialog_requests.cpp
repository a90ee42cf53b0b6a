/*
 * Turns each dialog request into a Qt dialog or menu that is shown without blocking, registered
 * with the desktop under the request's id and answered from a signal when the user is done. The
 * desktop forgets a request at its first answer and ignores later ones for the same id, which the
 * popup relies on. A message box, font, colour or printer dialog goes through one shared helper
 * that differs only in how the answer is read from the dialog.
 */
#include "runtime/qt/dialog_requests.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <array>

#include "runtime/qt/desktop.h"
#include "runtime/qt/look.h"
#include "runtime/qt/print_preview.h"
#include "runtime/qt/strings.h"
#include "runtime/qt/window_view.h"
#include "runtime/ui/events.h"

namespace rt::qt {
namespace {

// An icon name that matches none of the four gives a box without an icon.
QMessageBox::Icon messageIcon(const std::string& icon) {
  if (icon == ui::Icon::Exclamation) return QMessageBox::Warning;
  if (icon == ui::Icon::Question) return QMessageBox::Question;
  if (icon == ui::Icon::Hand) return QMessageBox::Critical;
  if (icon == ui::Icon::Asterisk) return QMessageBox::Information;
  return QMessageBox::NoIcon;
}

// The codes are bits of the request's button mask: a mask of Ok and Cancel adds just those two
// buttons.
constexpr std::array<std::pair<int, QMessageBox::StandardButton>, 5> message_buttons{{
    {ui::Button::Ok, QMessageBox::Ok},
    {ui::Button::Yes, QMessageBox::Yes},
    {ui::Button::No, QMessageBox::No},
    {ui::Button::Retry, QMessageBox::Retry},
    {ui::Button::Cancel, QMessageBox::Cancel},
}};

// Shows `dialog` for `request`; it answers through `answer` when it finishes, then goes.
template <class Dialog, class Answer>
void showFor(Desktop& desktop, const ui::DialogRequest& request, Dialog* dialog, Answer answer) {
  dialog->setWindowModality(Qt::NonModal);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Copied because the signal fires after this call has returned, when the request may be gone.
  ui::RequestId id = request.id;
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [&desktop, id, dialog, answer](int result) { desktop.answer(id, answer(*dialog, result)); });
  // Registered before it is shown, since the desktop drops an answer whose id it does not know.
  desktop.showing(request, dialog);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

void showMessage(Desktop& desktop, const ui::DialogRequest& request, QWidget* owner) {
  auto* box = new QMessageBox(owner);
  box->setObjectName(QStringLiteral("message"));
  box->setWindowTitle(toQt(request.caption));
  // A bar in the text is a line break: "Saved|Go on?" shows as two lines.
  box->setText(toQt(request.text).replace(u'|', u'\n'));
  box->setIcon(messageIcon(request.icon));
  for (auto [code, standard] : message_buttons) {
    if (!(request.buttons & code)) continue;
    QPushButton* button = box->addButton(standard);
    button->setProperty("rt_button", code);
    if (code == request.default_button) box->setDefaultButton(button);
    // With a Cancel button present, Escape or closing the box counts as pressing it, so the answer
    // is Cancel's code and not 0.
    if (code == ui::Button::Cancel) box->setEscapeButton(button);
  }
  keepTitleWhole(*box);
  // The result Qt passes is ignored: the run-time's own code is read from the property set on the
  // pressed button.
  showFor(desktop, request, box, [](QMessageBox& b, int) {
    QAbstractButton* pressed = b.clickedButton();
    return ui::DialogAnswer{.button = pressed ? pressed->property("rt_button").toInt() : 0};
  });
}

// An entry with items of its own becomes a submenu and carries no number, so only leaves can be
// chosen. The top menu's triggered signal also reports choices made in submenus, so one connection
// covers every depth.
void addPopupItems(QMenu& menu, const std::vector<ui::PopupItem>& items) {
  for (const ui::PopupItem& item : items) {
    if (item.separator) {
      menu.addSeparator();
    } else if (!item.items.empty()) {
      addPopupItems(*menu.addMenu(toQt(item.text)), item.items);
    } else {
      QAction* action = menu.addAction(toQt(item.text));
      action->setData(item.number);
      action->setEnabled(!item.disabled);
      // An item that arrives checked is made checkable too, as Qt shows no mark on an action that
      // is not.
      action->setCheckable(item.checkable || item.checked);
      action->setChecked(item.checked);
    }
  }
}

void showPopup(Desktop& desktop, const ui::DialogRequest& request, WindowView* owner) {
  auto* menu = new QMenu(owner ? owner->shell() : nullptr);
  menu->setObjectName(QStringLiteral("popup"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  addPopupItems(*menu, request.menu);
  ui::RequestId id = request.id;
  QObject::connect(menu, &QMenu::triggered, menu, [&desktop, id](QAction* action) {
    desktop.answer(id, ui::DialogAnswer{.button = action->data().toInt()});
  });
  // Closed without a choice: answered once the menu has had its chance to report a choice.
  QObject::connect(menu, &QMenu::aboutToHide, &desktop, [&desktop, id] {
    // Qt hides the menu before it reports the choice. If item 7 is chosen, this empty answer is
    // queued, 7 is answered first, and the queued one then finds no request. The timer belongs to
    // the desktop so that it still fires when the menu has been deleted.
    QTimer::singleShot(0, &desktop, [&desktop, id] { desktop.answer(id, ui::DialogAnswer{}); });
  });
  desktop.showing(request, menu);
  // The requested place counts from the owner's central widget in its dialog units; without an
  // owner the menu opens at the mouse pointer.
  QPoint at = owner ? owner->shell()->centralWidget()->mapToGlobal(owner->units().point(request.at)) : QCursor::pos();
  menu->popup(at);
}

}  // namespace

// The window manager draws the title in a bold face, centred over the whole title bar: on one
// side lies the window's icon, on the other its three buttons (minimise, maximise, close), each
// about a title line and a quarter wide with the gap before it, and padding at the bar's ends. The
// box is as wide as the title and twice the wider side, so that the centred title clears the
// buttons whole. An empty title shows as the program's name.
void keepTitleWhole(QMessageBox& box) {
  QFont bold = box.font();
  bold.setBold(true);
  QFontMetrics title(bold);
  QString shown = box.windowTitle().isEmpty() ? QCoreApplication::applicationName() : box.windowTitle();
  int button = title.height() + title.height() / 4;
  int buttonsSide = 3 * button + title.height() / 2;
  int width = title.horizontalAdvance(shown) + 2 * buttonsSide;
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  // A message box takes its size from its layout, so the width goes in as an empty row of no
  // height across all columns. The grid owns the spacer.
  if (grid) grid->addItem(new QSpacerItem(width, 0), grid->rowCount(), 0, 1, grid->columnCount());
}

// The box has no parent and is not registered with a desktop: the caller owns it and has to show
// it.
std::unique_ptr<QMessageBox> haltBox(const std::string& text) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QCoreApplication::applicationName(), toQt(text),
                                           QMessageBox::Ok);
  keepTitleWhole(*box);
  return box;
}

void showDialog(Desktop& desktop, const ui::DialogRequest& request) {
  WindowView* owner = desktop.window(request.owner);
  // A request whose owner is not open falls back to the frame, and without a frame the dialog has
  // no parent.
  if (!owner) owner = desktop.frame();
  QWidget* parent = owner ? owner->shell() : nullptr;
  switch (request.kind) {
    case ui::DialogKind::Message: return showMessage(desktop, request, parent);
    case ui::DialogKind::Popup: return showPopup(desktop, request, owner);
    case ui::DialogKind::Font: {
      auto* dialog = new QFontDialog(windowFont(request.font), parent);
      dialog->setOption(QFontDialog::DontUseNativeDialog);
      dialog->setWindowTitle(toQt(request.caption));
      // The font dialog offers no colour, so the one in the request is handed back unchanged.
      int colour = request.font.colour;
      return showFor(desktop, request, dialog, [colour](QFontDialog& d, int result) {
        ui::Font font = modelFont(d.selectedFont());
        font.colour = colour;
        return ui::DialogAnswer{.confirmed = result == QDialog::Accepted, .font = font};
      });
    }
    case ui::DialogKind::Colour: {
      auto* dialog = new QColorDialog(colour(request.colour).value_or(Qt::black), parent);
      dialog->setOption(QColorDialog::DontUseNativeDialog);
      dialog->setWindowTitle(toQt(request.caption));
      return showFor(desktop, request, dialog, [](QColorDialog& d, int result) {
        return ui::DialogAnswer{.confirmed = result == QDialog::Accepted, .colour = bgr(d.selectedColor())};
      });
    }
    case ui::DialogKind::Preview: return showPreview(desktop, request, parent);
    case ui::DialogKind::PrinterSetup: {
      // Works directly on the desktop's shared printer, so the settings stay there for later
      // printing and the answer only says whether they were confirmed.
      auto* dialog = new QPrintDialog(&desktop.printer(), parent);
      dialog->setOptions(QAbstractPrintDialog::PrintDialogOptions());
      return showFor(desktop, request, dialog, [](QPrintDialog&, int result) {
        return ui::DialogAnswer{.confirmed = result == QDialog::Accepted};
      });
    }
  }
}

}  // namespace rt::qt

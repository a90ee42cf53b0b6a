/*
 * Rebuilds a menu bar from the model's tree of items. showMenus discards the bar's former actions,
 * then addItems and addItem call each other to descend into submenus. Each item that is neither a
 * separator nor a submenu becomes an action holding copies of its number, check state and
 * `pressed`, so the item list need not outlive the call.
 */
#include "runtime/qt/menu_bar.h"

#include <QAction>
#include <QMenu>

#include "runtime/qt/keys.h"
#include "runtime/qt/strings.h"

namespace rt::qt {
namespace {

void addItems(QWidget& into, const std::vector<ui::MenuItem>& items, const std::function<void(int)>& pressed);

void addItem(QWidget& into, const ui::MenuItem& item, const std::function<void(int)>& pressed) {
  if (item.separator) {
    QAction* line = new QAction(&into);
    line->setSeparator(true);
    into.addAction(line);
    return;
  }
  if (!item.items.empty()) {
    QMenu* menu = new QMenu(toQt(item.text), &into);
    menu->setToolTipsVisible(true);
    menu->setEnabled(!item.disabled);
    addItems(*menu, item.items, pressed);
    into.addAction(menu->menuAction());
    return;
  }
  QAction* action = new QAction(toQt(item.text), &into);
  action->setObjectName(toQt(item.use));
  action->setToolTip(toQt(item.tip));
  action->setStatusTip(toQt(item.tip));
  action->setEnabled(!item.disabled);
  action->setCheckable(item.checked);
  action->setChecked(item.checked);
  if (item.key != 0) {
    action->setShortcut(keySequence(item.key));
    action->setShortcutContext(Qt::WindowShortcut);
  }
  bool checked = item.checked;
  int number = item.number;
  // Qt flips a checkable action before it emits triggered, so the old state is put back first.
  // setChecked does not emit triggered, so this handler is not entered again.
  QObject::connect(action, &QAction::triggered, action, [action, checked, number, pressed] {
    action->setChecked(checked);  // the model says whether it is checked
    pressed(number);
  });
  into.addAction(action);
}

void addItems(QWidget& into, const std::vector<ui::MenuItem>& items, const std::function<void(int)>& pressed) {
  for (const ui::MenuItem& item : items) addItem(into, item, pressed);
}

}  // namespace

void showMenus(QMenuBar& bar, const std::vector<ui::MenuItem>& menus, const std::function<void(int)>& pressed) {
  for (QAction* old : bar.actions()) {
    bar.removeAction(old);
    // Removing the action leaves its menu a child of the bar, so the menu is deleted too, taking
    // its submenus along. Deletion waits for the event loop, which keeps an action alive while its
    // own triggered signal is still being delivered.
    if (old->menu()) old->menu()->deleteLater();
    old->deleteLater();
  }
  addItems(bar, menus, pressed);
  bar.setVisible(!menus.empty());
}

}  // namespace rt::qt

// Sheets and their tabs. A sheet is a tab widget whose pages stay empty: the controls on a tab
// are the window's own, shown while their tab is the sheet's choice. A click on a tab asks the
// run-time for it; the sheet shows the tab the run-time chose.
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include "runtime/qt/controls.h"
#include "runtime/qt/strings.h"
#include "runtime/qt/window_view.h"

namespace rt::qt {
namespace {

int pageTab(QTabWidget& tabs, int index) { return tabs.widget(index)->property("rt_tab").toInt(); }

void showChoice(QTabWidget& tabs, int choice) {
  QSignalBlocker quiet(&tabs);
  if (choice >= 1 && choice <= tabs.count()) tabs.setCurrentIndex(choice - 1);
}

class SheetView final : public ControlView {
 public:
  SheetView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), tabs_(new QTabWidget(parent)) {
    QObject::connect(tabs_->tabBar(), &QTabBar::tabBarClicked, tabs_, [this](int index) {
      if (index >= 0 && index + 1 != choice_) send(input(ui::InputKind::Choose, index + 1));
    });
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this] { showChoice(*tabs_, choice_); });
  }
  QWidget* widget() const override { return tabs_; }
  void show(const ui::ControlState& state) override {
    choice_ = std::max(state.choice, 1);
    showChoice(*tabs_, choice_);
  }

 private:
  QTabWidget* tabs_;
  int choice_ = 1;
};

// A tab draws nothing of its own: it is a page of its sheet's tab widget.
class TabView final : public ControlView {
 public:
  TabView(WindowView& window, const ui::ControlState& state) : ControlView(window, state.number) {}
  ~TabView() override {
    if (!tabs_) return;
    for (int i = 0; i < tabs_->count(); ++i) {
      if (pageTab(*tabs_, i) == number()) {
        delete tabs_->widget(i);
        return;
      }
    }
  }
  QWidget* widget() const override { return nullptr; }
  void show(const ui::ControlState& state) override {
    ControlView* sheet = window().control(state.parent);
    if (!tabs_ && sheet) tabs_ = qobject_cast<QTabWidget*>(sheet->widget());
    if (!tabs_) return;
    int index = page();
    tabs_->setTabText(index, toQt(state.text));
    tabs_->setTabToolTip(index, toQt(state.tip));
    tabs_->setTabVisible(index, !state.hidden);
    tabs_->setTabEnabled(index, !state.disabled);
    if (const ui::ControlState* s = window().controlState(state.parent)) showChoice(*tabs_, std::max(s->choice, 1));
  }

 private:
  // This tab's page, made in the order of the tabs' numbers when it is new.
  int page() {
    int index = 0;
    for (; index < tabs_->count(); ++index) {
      int tab = pageTab(*tabs_, index);
      if (tab == number()) return index;
      if (tab > number()) break;
    }
    QWidget* page = new QWidget;
    page->setProperty("rt_tab", number());
    QSignalBlocker quiet(tabs_.data());
    return tabs_->insertTab(index, page, QString());
  }

  QPointer<QTabWidget> tabs_;
};

}  // namespace

std::unique_ptr<ControlView> makeSheet(WindowView& window, const ui::ControlState& state, QWidget* parent) {
  if (state.type == ui::ControlType::Tab) return std::make_unique<TabView>(window, state);
  return std::make_unique<SheetView>(window, state, parent);
}

}  // namespace rt::qt

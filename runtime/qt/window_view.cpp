/*
 * Builds one run-time window as a Qt main window, keeps it in step with the run-time's state and
 * reports what the user does to it. State comes in through the constructor and change, which store
 * it in controls_ and props_ and then show it. User events come from the shell, the sub-window and
 * the control views, and leave through the desktop. Showing state makes Qt signal moves and
 * activations of its own; while applying_ is set these are not taken for the user's. Place and
 * size are reported late, by the report_ timer, and only when they differ from props_.
 */
#include "runtime/qt/window_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "runtime/qt/controls.h"
#include "runtime/qt/desktop.h"
#include "runtime/qt/drag_drop.h"
#include "runtime/qt/keys.h"
#include "runtime/qt/look.h"
#include "runtime/qt/menu_bar.h"
#include "runtime/qt/one_thread_style.h"
#include "runtime/qt/status_bar.h"
#include "runtime/qt/strings.h"
#include "runtime/ui/events.h"

namespace rt::qt {

// The main window of a window view: reports what the user does to the window itself.
class WindowShell final : public QMainWindow {
 public:
  WindowShell(WindowView& view, QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags), view_(view) {}

  bool closing = false;  // the run-time closes the window: let it go

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (closing) return event->accept();
    // The user's close is only a request: the window stays on the screen and the run-time is told.
    event->ignore();
    view_.userClosed();
  }
  void moveEvent(QMoveEvent* event) override {
    QMainWindow::moveEvent(event);
    view_.userMoved();
  }
  void resizeEvent(QResizeEvent* event) override {
    QMainWindow::resizeEvent(event);
    view_.userMoved();
  }
  void changeEvent(QEvent* event) override {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) view_.userMoved();
    // A shell in the frame hears of the frame's activation too: the frame reports its active child.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow()) view_.userActivated();
  }
  // Keys no control took go to the run-time (Esc closes the window, Enter presses the default
  // button, as a key that acts: see sendKey); Enter on a button presses that button.
  void keyPressEvent(QKeyEvent* event) override {
    int code = keyCode(*event);
    if (code == 0) return QMainWindow::keyPressEvent(event);
    ui::Input in{
        .kind = ui::InputKind::Key, .control = view_.focusedControl(), .number = code, .keychar = keyChar(*event)};
    // Other keys are sent whatever the state of the focused control; Enter goes through sendKey,
    // which holds it back while that control cannot complete its entry.
    if (code != ui::Key::Enter) return view_.send(in);
    const ui::ControlState* focused = view_.controlState(in.control);
    if (focused && focused->type == ui::ControlType::Button) in.kind = ui::InputKind::Press;
    view_.sendKey(in);
  }
  // The MDI sub-window holding the shell: the user moves, resizes and closes that one.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowStateChange: view_.userMoved(); break;
      case QEvent::Close:
        if (!closing) {
          event->ignore();
          view_.userClosed();
          // Answering true keeps the event from the sub-window, which would otherwise close
          // itself.
          return true;
        }
        break;
      default: break;
    }
    return QMainWindow::eventFilter(watched, event);
  }

 private:
  WindowView& view_;
};

namespace {

// Dragging a window gives a stream of move and resize events; each restarts the timer, so one
// report goes out this long after the last of them.
constexpr int report_delay_ms = 120;

bool has(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// A leading tilde is not part of the file's name: "~a.ico" looks for "a.ico".
QString iconFile(const std::string& icon) { return pictureFile(icon.starts_with('~') ? icon.substr(1) : icon); }

// Where a window of `size` placed at `corner` goes so that as much of it as fits lies inside
// `area`: moved back from the area's right and bottom edges, and never with its top-left corner
// outside, so that a window larger than the area shows its top-left part.
QPoint insideArea(QPoint corner, QSize size, const QRect& area) {
  // In an area from 0 to 1000, a window 400 wide asked for at 800 goes to min(800, 600) = 600; one
  // 1200 wide gives min(800, -200) = -200, which max lifts to 0.
  int x = std::max(area.left(), std::min(corner.x(), area.left() + area.width() - size.width()));
  int y = std::max(area.top(), std::min(corner.y(), area.top() + area.height() - size.height()));
  return {x, y};
}

}  // namespace

WindowView::WindowView(Desktop& desktop, const ui::WindowState& state, WindowView* owner)
    : desktop_(desktop),
      id_(state.id),
      thread_(state.thread),
      props_(state.props),
      font_(windowFont(state.props.font)),
      units_(font_) {
  // The order matters: the controls exist before showProps shows the window, visibility is worked
  // out once all parents are known, and the focus comes last because only a visible widget gets
  // it.
  buildShell(owner);
  report_.setSingleShot(true);
  report_.setInterval(report_delay_ms);
  // With the shell as context the connections end when it is deleted, so neither timer calls into
  // a view whose widgets are gone.
  QObject::connect(&report_, &QTimer::timeout, shell_, [this] { reportGeometry(); });
  QObject::connect(&timer_, &QTimer::timeout, shell_, [this] { send(ui::Input{.kind = ui::InputKind::Timer}); });
  applying_ = true;
  for (const ui::ControlState& c : state.controls) showControl(c);
  showStacking();
  showProps(state.props, true);
  showPlaces();
  showVisibility();
  showFocus();
  applying_ = false;
}

WindowView::~WindowView() {
  // The widgets go first: closing them may still call on the control views (a focus leaving
  // an entry), whose input is no longer sent.
  closing_ = true;
  shell_->closing = true;
  report_.stop();
  timer_.stop();
  // For an MDI child this is the sub-window, which deletes the shell inside it.
  delete outer();
  controls_.clear();
}

void WindowView::buildShell(WindowView* owner) {
  bool is_frame = props_.kind == ui::WindowKind::Frame;
  // An MDI child whose owner has no MDI area becomes a window of its own.
  bool in_frame = props_.kind == ui::WindowKind::MdiChild && owner && owner->mdiArea();
  // A shell bound for the frame gets no parent here, as addSubWindow gives it one; another takes
  // its owner's shell as parent, which keeps it above the owner.
  shell_ = new WindowShell(*this, in_frame || !owner ? nullptr : owner->shell(), in_frame ? Qt::Widget : windowFlags());
  shell_->setProperty("rt_window", QVariant::fromValue<qulonglong>(id_));
  shell_->setObjectName(toQt(props_.caption));
  // The view deletes its widgets itself; a close that deleted them would leave shell_ dangling.
  // The same holds for the sub-window below.
  shell_->setAttribute(Qt::WA_DeleteOnClose, false);

  client_ = new QWidget;
  client_->setObjectName(QStringLiteral("client"));
  client_->setFont(font_);
  if (is_frame) {
    QWidget* central = new QWidget;
    QVBoxLayout* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mdi_ = new QMdiArea;
    mdi_->setObjectName(QStringLiteral("mdi"));
    // A window reaching past the area is reached by scrolling it.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(client_);  // the frame's controls form its tool bar
    layout->addWidget(mdi_, 1);
    shell_->setCentralWidget(central);
    QObject::connect(mdi_, &QMdiArea::subWindowActivated, shell_, [this](QMdiSubWindow* sub) {
      // Qt signals a null sub-window when none is active any more.
      if (!sub || applying_) return;
      if (WindowView* child = desktop_.windowOf(sub->widget())) child->userActivated();
    });
  } else {
    shell_->setCentralWidget(client_);
  }
  if (in_frame) {
    // The Qt::Window flag is taken off because the sub-window is a widget inside the area, not a
    // window on the screen.
    sub_ = owner->mdiArea()->addSubWindow(shell_, windowFlags() & ~Qt::Window);
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    sub_->installEventFilter(shell_);
  }
}

Qt::WindowFlags WindowView::windowFlags() const {
  Qt::WindowFlags flags = props_.kind == ui::WindowKind::Dialog ? Qt::Dialog : Qt::Window;
  // With these hints Qt gives the window a title bar without the default system menu and buttons.
  if (!props_.system) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  return flags;
}

QWidget* WindowView::outer() const { return sub_ ? static_cast<QWidget*>(sub_.data()) : shell_; }
QMainWindow* WindowView::shell() const { return shell_; }

const ui::ControlState* WindowView::controlState(int number) const {
  auto it = controls_.find(number);
  return it == controls_.end() ? nullptr : &it->second.state;
}

ControlView* WindowView::control(int number) const {
  auto it = controls_.find(number);
  return it == controls_.end() ? nullptr : it->second.view.get();
}

// ---- What the run-time changed ----

void WindowView::change(const ui::WindowChange& change) {
  applying_ = true;
  // Removal comes first, so a number that is both removed and sent anew ends up present.
  for (int number : change.removed) removeControl(number);
  bool added = false;
  for (const ui::ControlState& c : change.controls) {
    // Asked before showControl, which enters a new control in the map.
    added = added || !controls_.count(c.number);
    showControl(c);
  }
  // Radios show their option's choice, tabs their sheet's.
  for (const ui::ControlState& parent : change.controls) {
    // When only the parent's choice changed, its children are not in the change, so they are shown
    // again from the state kept here.
    for (auto& [number, c] : controls_) {
      if (c.state.parent == parent.number &&
          (c.state.type == ui::ControlType::Radio || c.state.type == ui::ControlType::Tab)) {
        c.view->show(c.state);
      }
    }
  }
  if (added) showStacking();
  int selects = props_.selects;
  if (change.props) showProps(*change.props, false);
  if (added || !change.removed.empty()) showPlaces();
  showVisibility();
  // The focus is set only when selects has a new value; otherwise any change of the window would
  // pull the focus back from where the user has put it.
  if (props_.selects != selects) showFocus();
  applying_ = false;
}

void WindowView::showControl(const ui::ControlState& state) {
  if (state.toolbar) {
    // A tool bar button gets no widget here: its state is kept until showToolbar makes an action
    // of it.
    toolbar_buttons_[state.number] = state;
    return;
  }
  auto it = controls_.find(state.number);
  // A view serves one type of control, so a number that comes back with another type gets a new
  // view and widget.
  if (it == controls_.end() || it->second.state.type != state.type) {
    removeControl(state.number);
    Control c{state, makeControl(*this, state, client_)};
    if (QWidget* w = c.view->widget()) {
      w->setObjectName(toQt(state.use));
      // controlOf finds a widget's control by this property.
      w->setProperty("rt_control", state.number);
      w->show();
    }
    it = controls_.emplace(state.number, std::move(c)).first;
  }
  Control& c = it->second;
  // Compared before the old state is overwritten. Font and line width count as a move because
  // place derives a default size from the widget's hint and a line's bounds from its pen.
  bool moved = c.state.at != state.at || c.state.font != state.font || c.state.line_width != state.line_width;
  c.state = state;
  c.view->show(state);
  QWidget* w = c.view->widget();
  if (!w) return;
  w->setToolTip(toQt(state.tip));
  showLook(c);
  showDragDrop(*this, state, *w);
  if (moved || w->geometry().isEmpty()) place(state, *w);
}

// A view leaves its widget to the window (a tab has none), which deletes it with the view.
void WindowView::removeControl(int number) {
  toolbar_buttons_.erase(number);
  auto it = controls_.find(number);
  if (it == controls_.end()) return;
  delete it->second.view->widget();
  controls_.erase(it);
}

// The control's font and text colour within the window's.
void WindowView::showLook(const Control& c) {
  QWidget* w = c.view->widget();
  w->setFont(mergedFont(c.state.font, font_));
  if (!c.view->takesColour()) return;
  // A negative colour means none is set: the control's font colour goes first, then the control's
  // own colour, then the window's font colour. With -1 and 255 the text takes 255; with -1 twice
  // it takes the window's.
  int text_colour = c.state.font.colour >= 0 ? c.state.font.colour : c.state.colour;
  // Starting from the parent's palette lets a colour that was taken away fall back to the
  // inherited one.
  QPalette palette = w->parentWidget()->palette();
  if (auto qc = colour(text_colour >= 0 ? text_colour : props_.font.colour)) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(role, *qc);
  }
  w->setPalette(palette);
}

// Controls stack in window order, the later above; sheets, groups, options, panels and boxes lie
// below every other control, as backgrounds of the controls drawn on them.
void WindowView::showStacking() {
  auto background = [](ui::ControlType type) {
    return type == ui::ControlType::Sheet || type == ui::ControlType::Group || type == ui::ControlType::Option ||
           type == ui::ControlType::Panel || type == ui::ControlType::Box;
  };
  for (auto& [number, c] : controls_) {
    if (QWidget* w = c.view->widget()) w->raise();
  }
  // Lowering in reverse keeps the backgrounds in order among themselves. Panel 2, button 3 and box
  // 5 are first raised to 2, 3, 5 from the bottom up; lowering 5 and then 2 leaves 2, 5, 3.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    QWidget* w = it->second.view->widget();
    if (w && background(it->second.state.type)) w->lower();
  }
}

void WindowView::place(const ui::ControlState& state, QWidget& widget) const {
  // The sheet's tab widget lays out its pages itself.
  if (state.type == ui::ControlType::Tab) return;
  // A line takes its own way because a width or height of 0 means it runs straight, not that a
  // default size is wanted.
  if (state.type == ui::ControlType::Line) return widget.setGeometry(lineBounds(units_, state));
  QRect r = units_.rect(state.at).normalized();
  QSize hint = widget.sizeHint();
  // A size of 0 asks for the widget's own: a hint of 75 gives 75 pixels, and the hint of -1 from a
  // widget that has none gives 1.
  if (state.at.width == 0) r.setWidth(std::max(hint.width(), 1));
  if (state.at.height == 0) r.setHeight(std::max(hint.height(), 1));
  widget.setGeometry(r);
}

void WindowView::showPlaces() {
  int bottom = 0;
  for (auto& [number, c] : controls_) {
    if (QWidget* w = c.view->widget()) {
      place(c.state, *w);
      // QRect::bottom() is the last row inside: a control at 10 that is 20 high answers 29, so the
      // next free row is 30.
      if (!c.state.hidden) bottom = std::max(bottom, w->geometry().bottom() + 1);
    }
  }
  // In a frame the client area is a strip just high enough for its visible controls plus two
  // units; without any it vanishes and the MDI area takes all the room.
  if (mdi_) {
    client_->setFixedHeight(bottom > 0 ? bottom + units_.y(2) : 0);
    client_->setVisible(bottom > 0);
  }
}

// The control's place, counted from 1, among its parent's controls of the same type, hidden ones
// included; 0 when it is not in the window. Of tabs 4, 7 and 9 on one sheet, tab 7 answers 2, the
// number a sheet's choice is compared with.
int WindowView::childIndex(const ui::ControlState& state) const {
  int index = 0;
  for (const auto& [number, c] : controls_) {
    if (c.state.parent != state.parent || c.state.type != state.type) continue;
    ++index;
    if (number == state.number) return index;
  }
  return 0;
}

// Control widgets are created with client_ as their parent, not the control they belong to, so Qt
// does not pass hiding down: the chain of parents is walked here, and for disabling in enabled.
// The walk ends at a number no control has, so parents must not form a ring.
bool WindowView::shown(const ui::ControlState& state) const {
  for (const ui::ControlState* at = &state; at; at = controlState(at->parent)) {
    if (at->hidden) return false;
    if (at->type != ui::ControlType::Tab) continue;
    const ui::ControlState* sheet = controlState(at->parent);
    // A choice below 1 counts as the first tab, as the sheet itself shows it. A tab without its
    // sheet is not shown.
    if (!sheet || childIndex(*at) != std::max(sheet->choice, 1)) return false;
  }
  return true;
}

bool WindowView::enabled(const ui::ControlState& state) const {
  for (const ui::ControlState* at = &state; at; at = controlState(at->parent)) {
    if (at->disabled) return false;
  }
  return true;
}

void WindowView::showVisibility() {
  // The last prompt still waiting for a control that can take the focus; of two prompts in a row
  // only the later gets one.
  QLabel* prompt = nullptr;
  for (auto& [number, c] : controls_) {
    QWidget* w = c.view->widget();
    if (!w) continue;
    w->setVisible(shown(c.state));
    w->setEnabled(enabled(c.state));
    // A prompt's access letter moves the focus to the control after it.
    if (prompt && w->focusPolicy() != Qt::NoFocus) {
      prompt->setBuddy(w);
      prompt = nullptr;
    }
    if (c.state.type == ui::ControlType::Prompt) prompt = qobject_cast<QLabel*>(w);
  }
}

void WindowView::showProps(const ui::WindowProps& props, bool first) {
  // Kept because the helpers below read props_, which must already hold the new values. On the
  // first call both are equal, so first forces what a comparison would skip.
  ui::WindowProps old = props_;
  props_ = props;
  shell_->setWindowTitle(toQt(props.caption));
  if (sub_) sub_->setWindowTitle(toQt(props.caption));
  // The units are measured from the font, so a new one means new fonts, sizes and places for all
  // controls; the constructor has already measured the first.
  if (!first && props.font != old.font) {
    font_ = windowFont(props.font);
    units_ = DialogUnits(font_);
    client_->setFont(font_);
    if (status_) status_->setFont(font_);
    for (auto& [number, c] : controls_) {
      if (c.view->widget()) showLook(c);
    }
    showPlaces();
  }
  if (first || props.icon != old.icon) {
    QIcon icon(iconFile(props.icon));
    if (!icon.isNull()) outer()->setWindowIcon(icon);
  }
  if (first || props.menus != old.menus) {
    // menuBar() creates the bar when there is none, so a window that never had menus is left
    // without; a bar that exists is updated even with an empty list.
    if (!props.menus.empty() || shell_->menuWidget()) {
      showMenus(*shell_->menuBar(), props.menus,
                [this](int item) { send(ui::Input{.kind = ui::InputKind::Press, .control = item}); });
    }
  }
  if (!props.status.empty() || status_) {
    if (!status_) {
      status_ = shell_->statusBar();
      status_->setFont(font_);  // the zones are measured in units of the window's font
    }
    showStatus(*status_, props.status, units_);
  }
  // Starting a running timer begins its interval again, so an unchanged value must not touch it.
  if (first || props.timer != old.timer) {
    if (props.timer > 0) {
      // The property counts hundredths of a second: 150 gives 1500 milliseconds.
      timer_.start(props.timer * 10);
    } else {
      timer_.stop();
    }
  }
  bool placed = props.at == old.at && props.maximised == old.maximised && props.minimised == old.minimised &&
                props.hidden == old.hidden && props.resizable == old.resizable && props.centred == old.centred;
  // Comes after menus and status bar, whose heights it adds. Skipping it when nothing about the
  // place changed keeps, say, a new caption from undoing a move of the user's that is not reported
  // yet.
  if (first || !placed) showGeometry();
  // A window the program restores comes before the user.
  if (!first && old.minimised && !props.minimised) activate();
}

void WindowView::showToolbar(const WindowView& owner) {
  if (toolbar_buttons_.empty()) return;
  // The actions are made once; later calls only change their state for another owner.
  if (!toolbar_) {
    toolbar_ = shell_->addToolBar(QStringLiteral("toolbar"));
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setStyle(oneThreadStyle());
    int before = 0;
    for (const auto& [number, button] : toolbar_buttons_) {
      // A gap in the numbers becomes a separator: buttons 1, 2 and 4 get one before 4.
      if (before != 0 && number != before + 1) toolbar_->addSeparator();
      before = number;
      QAction* action = toolbar_->addAction(QIcon(iconFile(button.image)), toQt(button.tip));
      action->setObjectName(toQt(button.use));
      QObject::connect(action, &QAction::triggered, shell_, [this, control = number] {
        // The target is looked up by its id at the click, since the window the bar was last shown
        // for may be gone by then.
        if (WindowView* target = desktop_.window(tool_owner_); target && target->takesInput()) {
          target->sendPress(control);
        }
      });
      tool_actions_[number] = action;
    }
  }
  tool_owner_ = owner.id();
  for (const auto& [number, action] : tool_actions_) {
    auto it = owner.toolbarButtons().find(number);
    // Where the owner has no button of this number, the state of the bar's own window applies.
    const ui::ControlState& button = it != owner.toolbarButtons().end() ? it->second : toolbar_buttons_.at(number);
    action->setEnabled(!button.disabled);
    action->setVisible(!button.hidden);
    action->setToolTip(toQt(button.tip));
  }
}

void WindowView::showStatusText(const std::string& text) {
  if (!status_) return;
  if (text.empty()) {
    status_->clearMessage();
  } else {
    status_->showMessage(toQt(text));
  }
}

void WindowView::showFocus() {
  ControlView* c = control(props_.focus);
  // A hidden control, or one on a tab not chosen, is passed over and the focus stays where it is.
  if (c && c->widget() && c->widget()->isVisible()) c->widget()->setFocus(Qt::OtherFocusReason);
}

// ---- Place and size ----

QSize WindowView::outerExtra() const {
  int height = 0;
  // isHidden and not isVisible: before the window is first shown its bars are not visible yet, but
  // they will take their height.
  if (QWidget* menu = shell_->menuWidget(); menu && !menu->isHidden()) height += menu->sizeHint().height();
  if (status_ && !status_->isHidden()) height += status_->sizeHint().height();
  return {0, height};
}

void WindowView::showGeometry() {
  QWidget* out = outer();
  if (props_.hidden) {
    out->hide();
    return;
  }
  QRect r = units_.rect(props_.at);
  QSize client = r.size();
  if (client.width() <= 0 || client.height() <= 0) client = client.expandedTo(shell_->sizeHint());
  QSize size = client + outerExtra();
  // A fixed size set earlier would clamp the resize, so the limits are lifted first.
  shell_->setMinimumSize(0, 0);
  shell_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  shell_->resize(size);
  if (!props_.resizable && props_.kind != ui::WindowKind::Frame) shell_->setFixedSize(size);
  if (sub_) {
    QMargins m = sub_->contentsMargins();  // its frame and title bar
    sub_->resize(size.grownBy(m));
  }
  // An MDI child lies in the frame's area; a window of its own on the screen, centred over its owner.
  QRect area = sub_ ? sub_->mdiArea()->viewport()->rect() : QApplication::primaryScreen()->availableGeometry();
  QRect over = !sub_ && shell_->parentWidget() ? shell_->parentWidget()->window()->geometry() : area;
  // Over an owner of 800 by 600 at (100, 100), a window of 400 by 300 goes to (300, 250).
  QPoint centre = over.topLeft() + QPoint((over.width() - out->width()) / 2, (over.height() - out->height()) / 2);
  placeOuter(insideArea(props_.centred ? centre : r.topLeft(), out->frameGeometry().size(), area));
  if (props_.maximised) {
    out->showMaximized();
  } else if (props_.minimised) {
    out->showMinimized();
  } else {
    out->showNormal();
  }
}

// A window of its own is placed by its outer corner, title bar included: the window manager puts
// its frame there. Once the window exists, QWidget::move would place the client area there while
// the window manager has not told the frame's size yet, and push the title bar off the screen.
void WindowView::placeOuter(QPoint corner) {
  QWidget* out = outer();
  QWindow* native = out->isWindow() ? out->windowHandle() : nullptr;
  if (native) {
    native->setFramePosition(corner);
  } else {
    out->move(corner);
  }
}

ui::Rect WindowView::currentRect() const {
  QWidget* out = outer();
  // Only the central widget counts, without menu and status bar: the counterpart of showGeometry,
  // which adds them.
  QSize client = shell_->centralWidget()->size();
  return units_.units(QRect(out->pos(), client));
}

void WindowView::userMoved() {
  if (!applying_ && shell_) report_.start();
}

void WindowView::reportGeometry() {
  QWidget* out = outer();
  bool maximised = out->isMaximized();
  bool minimised = out->isMinimized();
  // A maximised or minimised window keeps the place it has when it is restored.
  ui::Rect at = maximised || minimised ? props_.at : currentRect();
  // A maximised window's size changes with the area it fills.
  ui::Rect shown = currentRect();
  bool same_state = maximised == props_.maximised && minimised == props_.minimised;
  // While maximised, a new size is worth a report although the place to restore has not changed.
  bool same_size = !maximised || (shown.width == shown_.width && shown.height == shown_.height);
  shown_ = shown;
  // Also ends the reports of moves the run-time asked for, whose events came late.
  if (at == props_.at && same_state && same_size) return;
  // From (10, 10, 200, 100) to (30, 10, 200, 100) is a Move; a width of 220, or a change to
  // maximised, is a Resize.
  bool moved_only = same_state && same_size && at.width == props_.at.width && at.height == props_.at.height;
  // Stored before sending, so that the same place coming back from the run-time compares equal in
  // showProps and does not set the window again.
  props_.at = at;
  props_.maximised = maximised;
  props_.minimised = minimised;
  ui::InputKind kind = moved_only ? ui::InputKind::Move : ui::InputKind::Resize;
  send(ui::Input{.kind = kind, .rect = at, .shown = shown, .maximised = maximised, .minimised = minimised});
}

// ---- The user's input ----

void WindowView::userClosed() { send(ui::Input{.kind = ui::InputKind::Close}); }

void WindowView::userFocused(const QWidget& widget) {
  int control = controlOf(&widget);
  // The selects value this view last received goes along, so the receiver can compare it with its
  // own.
  if (control != 0) send(ui::Input{.kind = ui::InputKind::Select, .control = control, .number = props_.selects});
}

void WindowView::userActivated() {
  if (applying_) return;
  if (mdi_ && mdi_->activeSubWindow()) {
    if (WindowView* child = desktop_.windowOf(mdi_->activeSubWindow()->widget())) return desktop_.activated(*child);
  }
  desktop_.activated(*this);
}

WindowView* WindowView::owner() const {
  QWidget* parent = outer()->parentWidget();
  return parent ? desktop_.windowOf(parent) : nullptr;
}

void WindowView::standAbove(WindowView* owner) {
  QMdiSubWindow* sub = sub_;
  // Cleared first: from here on outer() must answer the shell, which is to be a window of its own.
  sub_ = nullptr;
  if (sub) sub->removeEventFilter(shell_);
  shell_->setParent(owner ? owner->shell() : nullptr, windowFlags());
  // Only after the shell has its new parent, or it would be deleted with the sub-window.
  delete sub;
  applying_ = true;
  // Changing the parent hides a widget, so the shell is placed and shown again.
  showGeometry();
  applying_ = false;
}

void WindowView::dropped(ui::WindowId source, int source_control, int target_control, const QPoint& global) {
  // Goes to the desktop directly, because send would replace the source's window id with this
  // window's, the target.
  desktop_.send(ui::Input{.kind = ui::InputKind::Drop,
                          .window = source,
                          .control = source_control,
                          .mouse = clientPoint(global),
                          .target = id_,
                          .target_control = target_control});
}

void WindowView::activate() {
  applying_ = true;
  if (sub_) {
    sub_->mdiArea()->setActiveSubWindow(sub_);
  } else {
    shell_->raise();
    shell_->activateWindow();
  }
  applying_ = false;
}

void WindowView::send(ui::Input input) const {
  if (closing_) return;
  input.window = id_;
  desktop_.send(std::move(input));
}

void WindowView::sendKey(ui::Input key) const {
  ControlView* focused = control(key.control);
  // A key that acts must find the focused control's entry completed; if complete() answers false,
  // the key is dropped.
  if (focused && !focused->complete()) return;
  send(std::move(key));
}

void WindowView::sendPress(int number) const {
  ControlView* focused = control(focusedControl());
  // Pressing the control that has the focus itself needs no completing; pressing another waits on
  // the focused one.
  if (focused && focused->number() != number && !focused->complete()) return;
  send(ui::Input{.kind = ui::InputKind::Press, .control = number});
}

bool WindowView::takesInput() const { return !props_.blocked && !desktop_.waitsForDialog(thread_); }

// A frame's area holds its children's widgets: the focus on one of them is not the frame's.
int WindowView::focusedControl() const {
  QWidget* focused = QApplication::focusWidget();
  return desktop_.windowOf(focused) == this ? controlOf(focused) : 0;
}

int WindowView::controlOf(const QWidget* widget) const {
  // A control may consist of several widgets of which only the outermost carries the number, so
  // the search climbs until it finds one or reaches the shell.
  for (const QWidget* w = widget; w && w != shell_; w = w->parentWidget()) {
    QVariant number = w->property("rt_control");
    if (number.isValid()) return number.toInt();
  }
  return 0;
}

bool WindowView::wantsKey(int code, int control) const {
  // A key is wanted when the window or the given control lists it, or when it is the key of a
  // button that is shown and enabled at the moment.
  if (has(props_.alerts, code)) return true;
  const ui::ControlState* c = controlState(control);
  if (c && has(c->alerts, code)) return true;
  return std::any_of(controls_.begin(), controls_.end(), [&](const auto& entry) {
    const ui::ControlState& s = entry.second.state;
    return s.type == ui::ControlType::Button && s.key == code && shown(s) && enabled(s);
  });
}

ui::Point WindowView::clientPoint(const QPoint& global) const { return units_.units(client_->mapFromGlobal(global)); }

void WindowView::setWaitCursor(bool on) {
  if (on) {
    outer()->setCursor(Qt::WaitCursor);
  } else {
    outer()->unsetCursor();
  }
}

}  // namespace rt::qt

// Lists. A list shows the rows the run-time gives it, which for a browse is one page of its
// table: its scroll bar is then the list's own 0..100 thumb, and scrolling, dragging the thumb,
// keys and clicks go to the run-time, which reads the page the user asked for. A list that is
// given more rows than it shows (a whole queue) scrolls by itself. A tree list is given only the
// rows no closed row hides, and its row numbers count those; the run-time maps them to the queue.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "runtime/qt/controls.h"
#include "runtime/qt/keys.h"
#include "runtime/qt/look.h"
#include "runtime/qt/one_thread_style.h"
#include "runtime/qt/strings.h"
#include "runtime/qt/window_view.h"
#include "runtime/ui/events.h"

namespace rt::qt {
namespace {

constexpr int column_report_delay_ms = 120;

// What a cell carries beyond its text and colours.
enum Role : int {
  SelectedColour = Qt::UserRole,
  SelectedFill,
  Indent,       // pixels from the aligned edge
  Level,        // tree level of the row, 0 when the column is no tree
  Branch,       // tree row: 1 closed with rows below, -1 open with rows below, 0 none
  RightBorder,  // a line at the cell's right edge
  Underline,    // a line at the cell's bottom edge
};

Qt::Alignment cellAlignment(ui::Align align) {
  switch (align) {
    case ui::Align::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ui::Align::Right:
    case ui::Align::Decimal: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// The box that opens or closes a tree row, in a cell of the tree column.
QRect branchBox(const QRect& cell, int level, int step) {
  int left = cell.left() + (std::abs(level) - 1) * step;
  int size = std::min(step, cell.height()) / 2 + 1;
  return QRect(left + (step - size) / 2, cell.top() + (cell.height() - size) / 2, size, size);
}

class CellPainter final : public QStyledItemDelegate {
 public:
  CellPainter(QObject* parent, int step) : QStyledItemDelegate(parent), step_(step) {}
  void setStep(int step) { step_ = step; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (cell.state & QStyle::State_Selected) {
      for (auto [role, palette_role] :
           {std::pair{SelectedFill, QPalette::Highlight}, std::pair{SelectedColour, QPalette::HighlightedText}}) {
        QVariant c = index.data(role);
        if (c.isValid()) {
          cell.palette.setColor(QPalette::Active, palette_role, c.value<QColor>());
          cell.palette.setColor(QPalette::Inactive, palette_role, c.value<QColor>());
        }
      }
    }
    int indent = index.data(Indent).toInt();
    if (cell.displayAlignment & Qt::AlignRight) {
      cell.rect.adjust(0, 0, -indent, 0);
    } else {
      cell.rect.adjust(indent, 0, 0, 0);
    }
    int level = index.data(Level).toInt();
    if (level != 0) {
      int branch = index.data(Branch).toInt();
      QRect box = branchBox(option.rect, level, step_);
      if (branch != 0) {
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->setPen(option.palette.color(QPalette::Text));
        int mid_y = box.center().y();
        painter->drawLine(box.left() + 2, mid_y, box.right() - 2, mid_y);
        if (branch > 0) painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
        painter->restore();
      }
      cell.rect.setLeft(option.rect.left() + std::abs(level) * step_ + indent);
    }
    QStyledItemDelegate::paint(painter, cell, index);
    if (index.data(RightBorder).toBool()) {
      painter->save();
      painter->setPen(option.palette.color(QPalette::Mid));
      painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
      painter->restore();
    }
    if (index.data(Underline).toBool()) {
      painter->save();
      painter->setPen(option.palette.color(QPalette::Mid));
      painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
      painter->restore();
    }
  }

 private:
  int step_;
};

class ListView;

// The rows: clicks, keys and the wheel go to the list's owner instead of moving the selection.
class RowTable final : public QTableWidget {
 public:
  RowTable(QWidget* parent, ListView& list) : QTableWidget(parent), list_(list) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  ListView& list_;
};

class ListView final : public ControlView {
 public:
  ListView(WindowView& window, const ui::ControlState& state, QWidget* parent)
      : ControlView(window, state.number), box_(new QWidget(parent)) {
    auto* layout = new QHBoxLayout(box_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    table_ = new RowTable(box_, *this);
    table_->setObjectName(QStringLiteral("rows"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setTabKeyNavigation(false);
    table_->setShowGrid(false);
    table_->setWordWrap(false);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setMinimumSectionSize(1);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setStyle(oneThreadStyle());
    table_->horizontalHeader()->setSectionsClickable(false);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the page keeps its rows
    table_->horizontalHeader()->setMinimumSectionSize(1);
    table_->setFocusPolicy(Qt::StrongFocus);
    painter_ = new CellPainter(table_, 1);
    table_->setItemDelegate(painter_);
    thumb_ = new QScrollBar(Qt::Vertical, box_);
    thumb_->setObjectName(QStringLiteral("thumb"));
    thumb_->setRange(0, 100);
    thumb_->setPageStep(10);
    thumb_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(table_, 1);
    layout->addWidget(thumb_);
    box_->setFocusProxy(table_);
    QObject::connect(thumb_, &QScrollBar::actionTriggered, thumb_, [this](int action) { thumbAction(action); });
    QObject::connect(thumb_, &QScrollBar::sliderReleased, thumb_,
                     [this] { send(input(ui::InputKind::Thumb, thumb_->value())); });
    // A column's edge is dragged through many widths: the last one is reported once it rests.
    columns_report_.setSingleShot(true);
    columns_report_.setInterval(column_report_delay_ms);
    QObject::connect(&columns_report_, &QTimer::timeout, table_, [this] { reportColumns(); });
    QObject::connect(table_->horizontalHeader(), &QHeaderView::sectionResized, table_, [this] {
      if (!showing_columns_) columns_report_.start();
    });
  }

  QWidget* widget() const override { return box_; }

  void show(const ui::ControlState& state) override {
    QFont row_font = mergedFont(state.font, window().font());
    if (state.line_height > 0) row_font.setPointSize(state.line_height);
    table_->setFont(row_font);
    int header_height = titled(state) ? window().units().y(10) : 0;
    // Columns wider than the list scroll sideways; the page's rows fit above the scroll bar.
    bool wide = columnsWidth(state) > rowsWidth(state);
    table_->setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    int scroll_height = wide ? table_->horizontalScrollBar()->sizeHint().height() : 0;
    int row_height = QFontMetrics(row_font).height();
    if (state.page_rows > 0) {
      int rows_height = window().units().y(state.at.height) - header_height - scroll_height - 2 * table_->frameWidth();
      row_height = std::max(1, rows_height / state.page_rows);
    }
    table_->verticalHeader()->setDefaultSectionSize(row_height);
    painter_->setStep(row_height);
    if (state.columns != state_.columns || state_.number == 0) showColumns(state, header_height);
    if (state.rows != state_.rows || state.columns != state_.columns) showRows(state);
    state_ = state;
    int shows = state.page_rows > 0 ? state.page_rows : table_->viewport()->height() / row_height;
    paged_ = state.vscroll || static_cast<int>(state.rows.size()) <= shows;
    table_->setVerticalScrollBarPolicy(paged_ ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    thumb_->setVisible(state.vscroll);
    if (!thumb_->isSliderDown()) {
      QSignalBlocker quiet(thumb_);
      thumb_->setValue(state.thumb);
    }
    QSignalBlocker quiet(table_);
    if (state.choice >= 1 && state.choice <= table_->rowCount()) {
      table_->selectRow(state.choice - 1);
      if (!paged_) table_->scrollToItem(table_->item(state.choice - 1, 0));
    } else {
      table_->clearSelection();
    }
  }

  // ---- The user's input, from the rows ----

  void mouse(QMouseEvent* event, bool twice) {
    table_->setFocus(Qt::MouseFocusReason);
    int row = table_->rowAt(static_cast<int>(event->position().y())) + 1;
    if (!twice && event->button() == Qt::LeftButton && branchClicked(event->position().toPoint(), row)) return;
    int code = mouseCode(event->button(), twice);
    if (code == 0) return;
    ui::Input in = input(ui::InputKind::Key, code);
    in.row = row;
    in.mouse = window().clientPoint(event->globalPosition().toPoint());
    send(in);
  }

  void key(QKeyEvent* event) {
    int code = keyCode(*event);
    if (code == 0) return event->ignore();
    ui::Input in = input(ui::InputKind::Key, code);
    in.keychar = keyChar(*event);
    send(in);
  }

  bool wheel(QWheelEvent* event) {
    if (!paged_) return false;
    int delta = event->angleDelta().y();
    if (delta != 0) send(input(ui::InputKind::Scroll, delta > 0 ? ui::Event::ScrollUp : ui::Event::ScrollDown));
    return true;
  }

 private:
  // The pixels the columns given a width take together.
  int columnsWidth(const ui::ControlState& state) const {
    int width = 0;
    for (const ui::ListColumn& c : state.columns) width += window().units().x(std::max(c.width, 0));
    return width;
  }

  // The pixels the list has for its columns, beside its scroll bar when it shows one.
  int rowsWidth(const ui::ControlState& state) const {
    bool scrolls = state.vscroll || (state.page_rows > 0 && static_cast<int>(state.rows.size()) > state.page_rows);
    int bar = scrolls ? thumb_->sizeHint().width() : 0;
    return window().units().x(state.at.width) - bar - 2 * table_->frameWidth();
  }

  static bool titled(const ui::ControlState& state) {
    return std::any_of(state.columns.begin(), state.columns.end(),
                       [](const ui::ListColumn& c) { return !c.header.empty(); });
  }

  // Rows are laid out so that the page the run-time reads (`page_rows`) just fits. A column
  // keeps the pixels the user dragged it to while they make the width the run-time holds.
  void showColumns(const ui::ControlState& state, int header_height) {
    const DialogUnits& units = window().units();
    std::vector<ui::ListColumn> columns = state.columns;
    if (columns.empty()) columns.push_back(ui::ListColumn{});
    showing_columns_ = true;
    table_->setColumnCount(static_cast<int>(columns.size()));
    QHeaderView* header = table_->horizontalHeader();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const ui::ListColumn& c = columns[i];
      int column = static_cast<int>(i);
      auto* title = new QTableWidgetItem(toQt(c.header));
      title->setTextAlignment(cellAlignment(c.header_align));
      table_->setHorizontalHeaderItem(column, title);
      header->setSectionResizeMode(column, c.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
      if (c.width > 0 && units.unitsX(table_->columnWidth(column)) != c.width)
        table_->setColumnWidth(column, units.x(c.width));
    }
    header->setStretchLastSection(columns.back().width <= 0);
    header->setVisible(header_height > 0);
    header->setFixedHeight(std::max(header_height, 1));
    showing_columns_ = false;
  }

  // The widths of the columns the user dragged, in dialog units, go to the run-time.
  void reportColumns() {
    for (std::size_t i = 0; i < state_.columns.size(); ++i) {
      const ui::ListColumn& c = state_.columns[i];
      int width = window().units().unitsX(table_->columnWidth(static_cast<int>(i)));
      if (!c.resizable || c.width <= 0 || width == c.width) continue;  // 0: it takes the rest
      ui::Input in = input(ui::InputKind::Column, static_cast<int>(i) + 1);
      in.rect.width = width;
      send(in);
    }
  }

  void showRows(const ui::ControlState& state) {
    const DialogUnits& units = window().units();
    table_->setRowCount(static_cast<int>(state.rows.size()));
    for (std::size_t r = 0; r < state.rows.size(); ++r) {
      const ui::ListRow& row = state.rows[r];
      int next_level = r + 1 < state.rows.size() ? std::abs(state.rows[r + 1].level) : 0;
      int branch = row.level < 0 ? 1 : (row.level > 0 && next_level > row.level ? -1 : 0);
      for (int c = 0; c < table_->columnCount(); ++c) {
        auto* item = new QTableWidgetItem;
        std::size_t i = static_cast<std::size_t>(c);
        if (i < row.cells.size()) {
          const ui::ListCell& cell = row.cells[i];
          item->setText(toQt(cell.text));
          if (auto fg = colour(cell.colour)) item->setForeground(*fg);
          if (auto bg = colour(cell.fill)) item->setBackground(*bg);
          if (auto fg = colour(cell.selected_colour)) item->setData(SelectedColour, *fg);
          if (auto bg = colour(cell.selected_fill)) item->setData(SelectedFill, *bg);
        }
        if (i < state.columns.size()) {
          const ui::ListColumn& column = state.columns[i];
          item->setTextAlignment(cellAlignment(column.align));
          item->setData(Indent, units.x(column.indent));
          item->setData(RightBorder, column.right_border);
          item->setData(Underline, column.underline);
          if (column.tree) {
            item->setData(Level, row.level == 0 ? 1 : row.level);
            item->setData(Branch, branch);
          }
        }
        table_->setItem(static_cast<int>(r), c, item);
      }
    }
  }

  // A click on a tree row's box opens or closes the row.
  bool branchClicked(QPoint at, int row) {
    if (row < 1) return false;
    int column = table_->columnAt(at.x());
    QTableWidgetItem* item = table_->item(row - 1, column);
    if (!item || item->data(Branch).toInt() == 0) return false;
    QRect cell = table_->visualItemRect(item);
    QRect box = branchBox(cell, item->data(Level).toInt(), table_->verticalHeader()->defaultSectionSize());
    if (!box.adjusted(-2, -2, 2, 2).contains(at)) return false;
    bool closed = item->data(Branch).toInt() > 0;
    send(input(closed ? ui::InputKind::Expand : ui::InputKind::Contract, row));
    return true;
  }

  void thumbAction(int action) {
    int scroll = 0;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: scroll = ui::Event::ScrollUp; break;
      case QAbstractSlider::SliderSingleStepAdd: scroll = ui::Event::ScrollDown; break;
      case QAbstractSlider::SliderPageStepSub: scroll = ui::Event::PageUp; break;
      case QAbstractSlider::SliderPageStepAdd: scroll = ui::Event::PageDown; break;
      case QAbstractSlider::SliderToMinimum: scroll = ui::Event::ScrollTop; break;
      case QAbstractSlider::SliderToMaximum: scroll = ui::Event::ScrollBottom; break;
      default: return;  // the thumb is being dragged: reported when it is let go
    }
    thumb_->setSliderPosition(state_.thumb);  // the thumb stays until the run-time moves it
    send(input(ui::InputKind::Scroll, scroll));
  }

  QWidget* box_;
  RowTable* table_;
  QScrollBar* thumb_;
  CellPainter* painter_;
  QTimer columns_report_;
  ui::ControlState state_;
  bool paged_ = true;
  bool showing_columns_ = false;
};

void RowTable::mousePressEvent(QMouseEvent* event) { list_.mouse(event, false); }
void RowTable::mouseDoubleClickEvent(QMouseEvent* event) { list_.mouse(event, true); }
void RowTable::keyPressEvent(QKeyEvent* event) { list_.key(event); }
void RowTable::wheelEvent(QWheelEvent* event) {
  if (!list_.wheel(event)) QTableWidget::wheelEvent(event);
}

}  // namespace

std::unique_ptr<ControlView> makeList(WindowView& window, const ui::ControlState& state, QWidget* parent) {
  return std::make_unique<ListView>(window, state, parent);
}

}  // namespace rt::qt

/*
 * Works out in show which queue rows a list displays, then converts row numbers both ways and
 * filters rows from that result. An empty queue_rows_ stands for every row shown, so plain lists
 * and fully open trees need no lookup.
 */
#include "runtime/ui/shown_rows.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace rt::ui {

void ShownRows::show(const std::vector<ListRow>& rows, bool tree) {
  total_ = static_cast<int>(rows.size());
  queue_rows_.clear();
  if (!tree) return;
  std::vector<int> shown;
  shown.reserve(rows.size());
  constexpr int none = std::numeric_limits<int>::max();
  int hidden_below = none;  // rows deeper than this level are hidden
  for (std::size_t r = 0; r < rows.size(); ++r) {
    int level = std::abs(rows[r].level);
    // Levels 1, -2, 3, 2 leave rows 1, 2 and 4: row 2 is closed, so the level 3 row is skipped,
    // and row 4 at level 2 ends the hiding.
    if (level > hidden_below) continue;
    shown.push_back(static_cast<int>(r) + 1);
    hidden_below = rows[r].level < 0 ? level : none;
  }
  if (static_cast<int>(shown.size()) != total_) queue_rows_ = std::move(shown);
}

int ShownRows::queueRow(int shown) const {
  if (shown < 1 || shown > count()) return 0;
  return all() ? shown : queue_rows_[static_cast<std::size_t>(shown - 1)];
}

int ShownRows::shownRow(int row) const {
  if (row < 1) return 0;
  if (all()) return std::min(row, total_);
  // The rows ascend, so the number of entries up to `row` is the answer: with 1, 2, 4 shown,
  // hidden row 3 gives 2.
  auto after = std::upper_bound(queue_rows_.begin(), queue_rows_.end(), row);
  return static_cast<int>(after - queue_rows_.begin());
}

std::vector<ListRow> ShownRows::of(const std::vector<ListRow>& rows) const {
  if (all()) return rows;
  std::vector<ListRow> shown;
  shown.reserve(queue_rows_.size());
  for (int row : queue_rows_) shown.push_back(rows[static_cast<std::size_t>(row - 1)]);
  return shown;
}

}  // namespace rt::ui

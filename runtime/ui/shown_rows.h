// The rows a list shows the user, and the way between them and the rows of its queue.
//
// A plain list shows every row. A tree list (a column drawn as a tree, see list_format.h) shows
// the rows no closed row hides: a row whose level is negative is closed, and it hides the rows
// below it down to the next row of its level or shallower (levels compared by their absolute
// values). So a row is hidden when a shallower row above it, before any row of its level or
// shallower, is closed.
//
// The run-time speaks to the window procedure in rows of the queue (the list's choice, the row
// under the pointer, the row an Expand or Contract event concerns) and to the front in shown
// rows; this is where the one is turned into the other.
#pragma once

#include <vector>

#include "runtime/ui/front.h"

namespace rt::ui {

class ShownRows {
 public:
  // The rows `rows` (all of the queue's, in order) leave shown; `tree` when the list is a tree.
  void show(const std::vector<ListRow>& rows, bool tree);

  bool all() const { return queue_rows_.empty(); }  // every row is shown
  int count() const { return all() ? total_ : static_cast<int>(queue_rows_.size()); }
  // The queue row shown as row `shown` (from 1); 0 outside 1..count().
  int queueRow(int shown) const;
  // The shown row of queue row `row`; a hidden row answers the nearest shown row above it (the
  // closed row that hides it). 0 for a row below 1.
  int shownRow(int row) const;
  // The shown ones of `rows`, the queue's rows as given to `show`.
  std::vector<ListRow> of(const std::vector<ListRow>& rows) const;

 private:
  int total_ = 0;
  std::vector<int> queue_rows_;  // the queue row of each shown row; empty when all are shown
};

}  // namespace rt::ui

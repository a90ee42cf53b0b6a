// The entries of a drop-down box that names a record of another table: one entry per record a
// view reads, its name and number (and its parent's number), sorted by name. The box shows a
// name; the form looks the name up to take the record's number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/base/variable_ref.h"
#include "runtime/data/table.h"
#include "runtime/data/view.h"

namespace shell {

struct NameChoice {
  rt::String<100> name;
  std::int32_t sysid = 0;
  std::int32_t parent = 0;
};

class NameChoices {
 public:
  NameChoices();

  const rt::QueueView& rows() const { return queue_; }

  // Reads `view` over `table` from its start to its end, 10 records a read: each record gives the
  // fields `name`, `id` and, when given, `parent` (fields of the table's record buffer). While `text` is blank, the
  // record whose id is `wanted` gives it its name. The entries are then sorted by name; no entries blank `text`. A view
  // that cannot be opened shows warning 36 and gives no entries; a read error shows warning 35 naming the table, posts
  // the close-window event and answers false.
  bool fill(rt::Table& table, rt::View& view, rt::VariableRef name, rt::VariableRef id, rt::VariableRef parent,
            std::int32_t wanted, std::string& text);
  // The entry called exactly `name` (trailing blanks aside), or null.
  const NameChoice* find(std::string_view name) const;
  // Its place in the box, from 1; 0 when there is none.
  int place(std::string_view name) const;

 private:
  rt::Queue<NameChoice> queue_;
};

}  // namespace shell

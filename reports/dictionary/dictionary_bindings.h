// The dictionary records as the windows bind them: each record by name for view filters
// ("RFS:RFT_SysID"), `RFL:Sequence` by itself, and one field as a control's value.
#pragma once

#include <memory>
#include <string_view>

#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/bindings.h"
#include "runtime/data/record_binding.h"

namespace dictionary {

template <class Record>
void bindRecord(std::string_view prefix, Record& record) {
  rt::Bindings::current().bind_group(std::make_shared<rt::RecordBinding>(prefix, record));
}

inline void bindKErft() { bindRecord("RFT", RFT); }
inline void bindKErfs() { bindRecord("RFS", RFS); }
inline void bindKErfl() {
  bindRecord("RFL", RFL);
  rt::Bindings::current().bind("RFL:Sequence", rt::fieldBinding(RFL, "Sequence"));
}

// A field of a record as the value a control shows and edits.
template <class Record>
std::shared_ptr<rt::BoundValue> field(Record& record, std::string_view name) {
  return rt::fieldBinding(record, name);
}

}  // namespace dictionary

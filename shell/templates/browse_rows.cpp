/*
 * Serves a browse's rows to its list control by row and field number, both counted from 1.
 */
#include "shell/templates/browse_rows.h"

#include "runtime/base/text.h"

namespace shell {

BrowseRows::BrowseRows(const std::vector<std::string>& fields) : recordFields_(fields.size()) {
  for (const std::string& field : fields) names_.push_back("BRW1::" + rt::upper(field));
  names_.push_back("BRW1::MARK");
  names_.push_back("BRW1::POSITION");
}

// With two record fields, fields 1 and 2 are their values, 3 the mark and 4 the position.
rt::Value BrowseRows::value(std::size_t row, std::size_t field) const {
  const BrowseRow& r = rows_.at(row - 1);
  if (field <= recordFields_) return r.values.at(field - 1);
  if (field == recordFields_ + 1) return rt::Value::number(rt::Decimal(0));
  return rt::Value::text(r.position);
}

}  // namespace shell

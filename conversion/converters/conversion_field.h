// A field of a record layout, named through its typed record as window fields are:
// `conv::Field(&PBoomRecord::DESC)`, or for a GROUP its accessor, `conv::Field(&PBecm_1Record::NAME_G)`.
//
// A Field knows the layout it belongs to, so a rule whose field lies in another table's record
// than the one the rule acts on is found before any record is converted (validRules,
// conversion.h). A misspelt field name fails the build.
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "runtime/data/layout.h"

namespace conv {

class Field {
 public:
  template <class Record, class T>
  requires(!std::is_function_v<T>)
      Field(T Record::*member)  // NOLINT(google-explicit-constructor): rules name fields as members
      : layout_(&Record::layout()), info_(&find(Record::layout(), offsetIn(member), sizeof(T), false)) {}

  template <class Record>
  Field(std::string_view (Record::*group)() const)  // NOLINT(google-explicit-constructor)
      : layout_(&Record::layout()), info_(&find(Record::layout(), groupOffset(group), 0, true)) {}

  const rt::Layout& layout() const { return *layout_; }
  const rt::FieldInfo& info() const { return *info_; }
  std::byte* in(std::byte* record) const { return record + info_->offset; }

 private:
  template <class Record>
  static const Record& probe() {
    static const Record record;
    return record;
  }
  template <class Record, class T>
  static std::size_t offsetIn(T Record::*member) {
    const Record& record = probe<Record>();
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&(record.*member)) -
                                    reinterpret_cast<const char*>(&record));
  }
  template <class Record>
  static std::size_t groupOffset(std::string_view (Record::*group)() const) {
    const Record& record = probe<Record>();
    return static_cast<std::size_t>((record.*group)().data() - reinterpret_cast<const char*>(&record));
  }
  // The field of `layout` at `offset`: the GROUP there when `group`, else the field of `bytes`
  // bytes (a group and its first field share an offset). A member the layout does not list is a
  // programming error (logic_error).
  static const rt::FieldInfo& find(const rt::Layout& layout, std::size_t offset, std::size_t bytes, bool group);

  const rt::Layout* layout_;
  const rt::FieldInfo* info_;
};

}  // namespace conv

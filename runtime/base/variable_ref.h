// Where a variable lies: its address and its size in bytes.
//
// Window descriptions name the record fields a list shows, or a range links, by the field itself
// (`column(RFT.SysID, ...)`): the description keeps only where that field lies, and the data layer
// finds which field of which table's record buffer lies there (runtime/data/field_id.h). A
// misspelt field therefore fails to compile.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace rt {

struct VariableRef {
  VariableRef() = default;
  template <class T>
  requires(!std::same_as<T, VariableRef>)
      VariableRef(const T& variable)  // NOLINT(google-explicit-constructor): `.link = RFL.RFT_SysID`
      : at(reinterpret_cast<const std::byte*>(std::addressof(variable))), size(sizeof(T)) {}

  const std::byte* at = nullptr;
  std::size_t size = 0;
};

}  // namespace rt

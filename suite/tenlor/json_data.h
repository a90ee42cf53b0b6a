// `JSONDataClass`: records as JSON. Each field of the layout becomes a member named by the field
// (or by the external name given for it); numbers are written as numbers (REALs with up to 15
// significant digits), texts without trailing blanks as strings, and fields given the text format
// ("@STRING") as strings whatever their type.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/layout.h"

class JSONDataClass {
 public:
  explicit JSONDataClass(const rt::Layout& layout) : layout_(layout) {}

  void SetExternalName(std::string_view field, std::string_view name);
  void SetFormat(std::string_view field, std::string_view format);

  // One object.
  std::string ToJson(const std::byte* record) const;
  // An array of objects, one per record.
  std::string ToJson(const std::vector<std::vector<std::byte>>& records) const;

 private:
  const rt::Layout& layout_;
  std::map<std::string, std::string, std::less<>> names_;
  std::set<std::string, std::less<>> texts_;
};

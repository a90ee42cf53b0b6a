// Feeds arbitrary texts as positions, as they come back from lists and settings: the reader
// must accept them or refuse them, a position it accepts must read back as it was written, and
// a table must answer them with a record or an error, never undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/data/position.h"
#include "runtime/data/table.h"

namespace {

#define PLACE_FIELDS(F, G, X) \
  F(SysID, rt::Long)          \
  F(Name, rt::String<10>)
RT_RECORD(PlaceRecord, PLACE_FIELDS)
inline constexpr rt::KeyDecl PLA_K__{"PLA:K__", "SysID", rt::keyPrimary | rt::keyUnique};
inline constexpr rt::KeyDecl PLA_KName{"PLA:KName", "Name", rt::keyOptional};
inline constexpr rt::TableDecl PlacesDecl{.label = "Places",
                                          .prefix = "PLA",
                                          .driver = rt::Driver::Memory,
                                          .file = "Places",
                                          .layout = &PlaceRecordLayout,
                                          .keys = {&PLA_K__, &PLA_KName}};

PlaceRecord record;
rt::Table places(PlacesDecl, record);

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  places.create();
  places.open();
  for (int i = 1; i <= 5; ++i) {
    record.SysID = i;
    record.Name = "Place " + std::to_string(i);
    places.add();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto position = rt::decodePosition(text)) {
    auto again = rt::decodePosition(rt::encodePosition(*position));
    check(again.has_value() && again->id == position->id && again->values.size() == position->values.size());
  }
  places.reset(text);
  places.next();
  places.reset(PLA_KName, text);
  places.previous();
  places.reget(text);
  places.reget(PLA_K__, text);
  return 0;
}

#include "conversion/converters/pboom_conversions.h"

#include <string_view>

#include "conversion/tables/pboom_table.h"

namespace conv {
namespace {

// Sets 1 to 5: the old FOB is the description of an order of the types that had one (the letter
// compared exactly), else it stays the FOB; the old DESC is never read.
std::uint8_t descriptionFromFob(ConversionContext& context) {
  PBoomRecord& order = context.newRecord<PBoomRecord>();
  constexpr std::string_view describedTypes = "XCHQO";
  if (describedTypes.find(order.TYPE.view()) != std::string_view::npos) {
    order.DESC = order.FOB.view();
    order.FOB = "";
  } else {
    order.DESC = "";
  }
  return 0;
}

Conversion orderMaster(const rt::TableDecl& from, int set) {
  return {.from = &from,
          .to = &PBoomDecl,
          .set = set,
          .result = Result::AlwaysCount,
          .each = set <= 5 ? descriptionFromFob : nullptr};
}

}  // namespace

const Conversion ConvertPBoomSet1 = orderMaster(PBoom_1Decl, 1);
const Conversion ConvertPBoomSet2 = orderMaster(PBoom_2Decl, 2);
const Conversion ConvertPBoomSet3 = orderMaster(PBoom_3Decl, 3);
const Conversion ConvertPBoomSet4 = orderMaster(PBoom_4Decl, 4);
const Conversion ConvertPBoomSet5 = orderMaster(PBoom_5Decl, 5);
const Conversion ConvertPBoomSet6 = orderMaster(PBoom_6Decl, 6);
const Conversion ConvertPBoomSet7 = orderMaster(PBoom_7Decl, 7);
const Conversion ConvertPBoomSet8 = orderMaster(PBoom_8Decl, 8);
const Conversion ConvertPBoomSet9 = orderMaster(PBoom_9Decl, 9);

}  // namespace conv

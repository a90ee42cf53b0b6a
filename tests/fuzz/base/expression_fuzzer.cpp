// Feeds arbitrary texts to the expression and order-text readers and evaluates what they
// accept against a few bound names: each must give a result or an ExpressionError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/base/expression.h"
#include "runtime/base/fixed_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  static std::int32_t id = 5;
  static rt::String<20> name = "Header";
  static rt::Decimal amount = rt::Decimal::fromText("12.50");
  static rt::Bindings bindings = [] {
    rt::Bindings b;
    b.bind("RFS:RFT_SysID", id);
    b.bind("RFS:SectionName", name);
    b.bind("L:Amount", amount);
    return b;
  }();
  try {
    rt::Expression e = rt::Expression::parse(text);
    e.evaluate(bindings);
    rt::plainComparisons(e);
  } catch (const rt::ExpressionError&) {
  }
  try {
    for (const rt::OrderTerm& term : rt::parseOrder(text)) term.expression.evaluate(bindings);
  } catch (const rt::ExpressionError&) {
  }
  return 0;
}

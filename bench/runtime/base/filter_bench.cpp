// Cost of a view filter evaluated per row, against the same comparisons written in C++
// (the baseline), and of exact decimal arithmetic against 64-bit integer cents.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "runtime/base/decimal.h"
#include "runtime/base/expression.h"
#include "runtime/base/fixed_string.h"

namespace {

// Both filter benchmarks fill it with values that pass, so the second comparison is reached on
// every pass instead of being cut off by the first.
struct Row {
  std::int32_t rft_sysid;
  rt::String<60> section;
};

void BM_FilterBaseline(benchmark::State& state) {
  Row row{5, "Header"};
  std::int32_t reset = 5;
  for (auto _ : state) {
    // Makes the compiler treat the row as changed on each pass; otherwise the comparison of
    // constants could be folded away or moved out of the loop.
    benchmark::DoNotOptimize(row);
    bool match = row.rft_sysid == reset && rt::upper(row.section.clipped()) == "HEADER";
    benchmark::DoNotOptimize(match);
  }
}
BENCHMARK(BM_FilterBaseline);

void BM_FilterExpression(benchmark::State& state) {
  Row row{5, "Header"};
  std::int32_t reset = 5;
  rt::Bindings bindings;
  bindings.bind("RFS:RFT_SysID", row.rft_sysid);
  bindings.bind("RFS:SectionName", row.section);
  bindings.bind("BRW1::Sort1:Reset:RFT:SysID", reset);
  // Parsed once before the loop, so the timing covers evaluation alone.
  rt::Expression filter =
      rt::Expression::parse("RFS:RFT_SysID = BRW1::Sort1:Reset:RFT:SysID AND UPPER(RFS:SectionName) = 'HEADER'");
  for (auto _ : state) {
    benchmark::DoNotOptimize(row);
    bool match = filter.matches(bindings);
    benchmark::DoNotOptimize(match);
  }
}
BENCHMARK(BM_FilterExpression);

void BM_MoneyBaselineCents(benchmark::State& state) {
  // In cents: each pass adds 1999 * 3 = 5997, far too little to overflow 64 bits in a run.
  std::int64_t price = 1999, quantity = 3, total = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(price);
    total += price * quantity;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_MoneyBaselineCents);

void BM_MoneyDecimal(benchmark::State& state) {
  rt::Decimal price = rt::Decimal::fromText("19.99"), quantity(3), total;
  for (auto _ : state) {
    benchmark::DoNotOptimize(price);
    total = (total + price * quantity).rounded(2);
    // Each pass adds 59.97, so the total starts over after about 16.7 million passes, which bounds
    // the digits the addition handles.
    if (total > rt::Decimal(1000000000)) total = rt::Decimal();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_MoneyDecimal);

}  // namespace

BENCHMARK_MAIN();

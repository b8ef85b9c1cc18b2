// BigInteger: 60-digit text both ways, and the store's price of a level-60 tank bought 100 times:
// worked out from scratch, as the shop asks for it between purchases, and after each purchase.
#include <benchmark/benchmark.h>

#include "board/StoreModel.h"
#include "engine/math/BigInteger.h"

using engine::BigInteger;

namespace {
const char* kSixtyDigits = "123456789012345678901234567890123456789012345678901234567890";

void BM_Format60Digits(benchmark::State& state) {
  BigInteger v = BigInteger::Parse(kSixtyDigits);
  for (auto _ : state) benchmark::DoNotOptimize(v.ToString());
}
BENCHMARK(BM_Format60Digits);

void BM_Parse60Digits(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BigInteger::TryParse(kSixtyDigits));
}
BENCHMARK(BM_Parse60Digits);

// ((1500 × 31^(L−2) × 1175^(n−1)) / 1000^(n−1)) / 10^(L−2) with L = 60, n = 100.
void BM_PriceLevel60Bought100(benchmark::State& state) {
  const int level = 60, number = 100;
  for (auto _ : state) {
    BigInteger p = BigInteger(1500) * BigInteger::Pow(31, level - 2) * BigInteger::Pow(1175, number - 1);
    p /= BigInteger::Pow(1000, number - 1);
    p /= BigInteger::Pow(10, level - 2);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_PriceLevel60Bought100);

// The bottom bar and the shop ask every frame; between purchases the answer is remembered.
void BM_StorePriceQuery(benchmark::State& state) {
  StoreModel entry{false, 60, 100};
  for (auto _ : state) benchmark::DoNotOptimize(entry.GetPrice());
  state.SetLabel("level 60, bought 99 times, asked again");
}
BENCHMARK(BM_StorePriceQuery);

// A purchase, then the query that follows it: the one time the powers are worked out again.
void BM_StorePriceAfterPurchase(benchmark::State& state) {
  StoreModel entry{false, 60, static_cast<int>(state.range(0))};
  const int first = entry.number;
  for (auto _ : state) {
    entry.number = entry.number == first ? first + 1 : first;
    benchmark::DoNotOptimize(entry.GetPrice());
  }
}
BENCHMARK(BM_StorePriceAfterPurchase)->Arg(100)->Arg(StoreModel::kMaxNumber - 1)->Unit(benchmark::kMicrosecond);

void BM_AddScore(benchmark::State& state) {
  BigInteger score = BigInteger::Parse(kSixtyDigits);
  BigInteger gain = BigInteger::Parse("4650000000000000000000");
  for (auto _ : state) {
    score += gain;
    benchmark::DoNotOptimize(score);
  }
}
BENCHMARK(BM_AddScore);
}  // namespace

BENCHMARK_MAIN();

// The short and long number forms: the rolling counters write them every frame.
#include <benchmark/benchmark.h>

#include "util/GameTools.h"

namespace {
// Times short and long formatting of a 60-digit number, plus short formatting of a small one, with
// each result handed to DoNotOptimize so the call is not removed.
const engine::BigInteger kScore = engine::BigInteger::Parse("123456789012345678901234567890123456789012345678901234567890");

void BM_StringFormatShort60Digits(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GameTools::StringFormatShort(kScore, 2));
}
BENCHMARK(BM_StringFormatShort60Digits);

void BM_StringFormatLong60Digits(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GameTools::StringFormatLong(kScore));
}
BENCHMARK(BM_StringFormatLong60Digits);

void BM_StringFormatShortSmall(benchmark::State& state) {
  // Built before the loop, so only formatting is timed; six digits here contrast with sixty in
  // kScore.
  const engine::BigInteger v(987654);
  for (auto _ : state) benchmark::DoNotOptimize(GameTools::StringFormatShort(v, 2));
}
BENCHMARK(BM_StringFormatShortSmall);
}  // namespace

BENCHMARK_MAIN();

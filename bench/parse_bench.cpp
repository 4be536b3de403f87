// Text to number, ours beside the C library's strtold, fast_float and the
// standard from_chars, all on the same texts.
#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <charconv>
#include <cstdlib>
#include <string>

#include "bench_inputs.h"
#include "raylith/numeric/parse.h"

namespace raylith::bench {

namespace {

// Reports the texts parsed in all, iterations times the number of texts: 1000 iterations over 40
// texts give 40,000 items. The rate shown is therefore per text and comparable across the four
// parsers, whatever iteration count each one gets.
void CountItems(benchmark::State& state, const std::vector<std::string>& texts) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void BM_Parse_Raylith_ParseDecimal(benchmark::State& state) {
  const auto& texts = DecimalTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      const Extended value = ParseDecimal(text, kDecimalPointFormat);
      benchmark::DoNotOptimize(value);
    }
  }
  CountItems(state, texts);
}
BENCHMARK(BM_Parse_Raylith_ParseDecimal);

void BM_Parse_strtold(benchmark::State& state) {
  const auto& texts = DecimalTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      char* end = nullptr;
      // strtold needs a NUL-terminated string, hence c_str. The end pointer is kept alive along
      // with the value, so the compiler cannot drop the scan.
      const long double value = std::strtold(text.c_str(), &end);
      benchmark::DoNotOptimize(value);
      benchmark::DoNotOptimize(end);
    }
  }
  CountItems(state, texts);
}
BENCHMARK(BM_Parse_strtold);

void BM_Parse_fast_float_double(benchmark::State& state) {
  const auto& texts = DecimalTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      double value = 0;
      // fast_float and from_chars parse into double, not into the wider type the first two
      // produce. They take the text as a begin and end range, so no terminator is read.
      const auto result = fast_float::from_chars(text.data(), text.data() + text.size(), value);
      benchmark::DoNotOptimize(value);
      benchmark::DoNotOptimize(result.ptr);
    }
  }
  CountItems(state, texts);
}
BENCHMARK(BM_Parse_fast_float_double);

void BM_Parse_std_from_chars_double(benchmark::State& state) {
  const auto& texts = DecimalTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      double value = 0;
      // The same range call through the standard library, so it differs from the fast_float run
      // only in the implementation.
      const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
      benchmark::DoNotOptimize(value);
      benchmark::DoNotOptimize(result.ptr);
    }
  }
  CountItems(state, texts);
}
BENCHMARK(BM_Parse_std_from_chars_double);

}  // namespace

}  // namespace raylith::bench

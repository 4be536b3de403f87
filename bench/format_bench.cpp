// Number to text, ours beside the standard library and the two libraries
// most programs would reach for. Every case of a group formats the same
// list; one iteration is the whole list.
#include <benchmark/benchmark.h>
#include <double-conversion/double-conversion.h>
#include <fmt/format.h>

#include <charconv>
#include <string>

#include "bench_inputs.h"
#include "raylith/numeric/format.h"

namespace raylith::bench {

namespace {

// Room to spare for every text here: 15 digits, sign, point and an exponent of up to four digits.
constexpr std::size_t kBufferSize = 64;

// Items are iterations times list length, so the reported rate is per value and compares across
// cases.
template <class Values>
void CountItems(benchmark::State& state, const Values& values) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

// The same loop serves the binary64 and extended lists. Value is deduced as double or long double,
// and precision counts significant digits in general format.
template <class Value>
void StdToChars(benchmark::State& state, const std::vector<Value>& values, int precision) {
  char buffer[kBufferSize];
  for (auto _ : state) {
    for (const Value v : values) {
      const auto result = std::to_chars(buffer, buffer + kBufferSize, v, std::chars_format::general, precision);
      // Nothing reads the buffer or the end pointer, so both are passed to DoNotOptimize to keep
      // the conversion from being dropped.
      benchmark::DoNotOptimize(buffer);
      benchmark::DoNotOptimize(result.ptr);
    }
  }
  CountItems(state, values);
}

// binary64, 15 significant digits

void BM_Binary64_Raylith_FormatGeneral(benchmark::State& state) {
  const auto& values = Binary64Mix();
  for (auto _ : state) {
    for (const double v : values) {
      // Each call builds and returns a std::string, so its cost is part of every item.
      std::string text = FormatGeneral(v, kDecimalPointFormat);
      benchmark::DoNotOptimize(text);
    }
  }
  CountItems(state, values);
}
BENCHMARK(BM_Binary64_Raylith_FormatGeneral);

// Precision 15 matches the significant digits this group is headed with.
void BM_Binary64_std_to_chars_general_15(benchmark::State& state) { StdToChars(state, Binary64Mix(), 15); }
BENCHMARK(BM_Binary64_std_to_chars_general_15);

// Our function hands back a std::string; this shows how much of any gap is
// the string rather than the digits.
void BM_Binary64_std_to_chars_general_15_into_string(benchmark::State& state) {
  const auto& values = Binary64Mix();
  char buffer[kBufferSize];
  for (auto _ : state) {
    for (const double v : values) {
      const auto result = std::to_chars(buffer, buffer + kBufferSize, v, std::chars_format::general, 15);
      // A string is built from the buffer for every value, as FormatGeneral returns one.
      std::string text(buffer, result.ptr);
      benchmark::DoNotOptimize(text);
    }
  }
  CountItems(state, values);
}
BENCHMARK(BM_Binary64_std_to_chars_general_15_into_string);

void BM_Binary64_fmt_g15(benchmark::State& state) {
  const auto& values = Binary64Mix();
  char buffer[kBufferSize];
  for (auto _ : state) {
    for (const double v : values) {
      // Writes at most kBufferSize characters and no terminating null; result.out marks the end.
      const auto result = fmt::format_to_n(buffer, kBufferSize, "{:.15g}", v);
      benchmark::DoNotOptimize(buffer);
      benchmark::DoNotOptimize(result.out);
    }
  }
  CountItems(state, values);
}
BENCHMARK(BM_Binary64_fmt_g15);

void BM_Binary64_double_conversion_ToPrecision_15(benchmark::State& state) {
  const auto& values = Binary64Mix();
  // One shared converter object; ToPrecision with 15 asks for 15 significant digits.
  const auto& converter = double_conversion::DoubleToStringConverter::EcmaScriptConverter();
  char buffer[kBufferSize];
  for (auto _ : state) {
    for (const double v : values) {
      // A fresh builder over the same buffer for each value. Finalize ends the text and hands it
      // back.
      double_conversion::StringBuilder builder(buffer, kBufferSize);
      converter.ToPrecision(v, 15, &builder);
      benchmark::DoNotOptimize(builder.Finalize());
    }
  }
  CountItems(state, values);
}
BENCHMARK(BM_Binary64_double_conversion_ToPrecision_15);

// extended, 15 significant digits

void BM_Extended_Raylith_FormatGeneral(benchmark::State& state) {
  const auto& values = ExtendedMix();
  for (auto _ : state) {
    for (const long double v : values) {
      std::string text = FormatGeneral(v, kDecimalPointFormat);
      benchmark::DoNotOptimize(text);
    }
  }
  CountItems(state, values);
}
BENCHMARK(BM_Extended_Raylith_FormatGeneral);

// The long double overload of to_chars, over the extended list.
void BM_Extended_std_to_chars_general_15(benchmark::State& state) { StdToChars(state, ExtendedMix(), 15); }
BENCHMARK(BM_Extended_std_to_chars_general_15);

// binary64, 2 significant digits

void BM_Brief_Raylith_FormatBrief(benchmark::State& state) {
  const auto& values = Binary64Mix();
  for (auto _ : state) {
    for (const double v : values) {
      std::string text = FormatBrief(v, kDecimalPointFormat);
      benchmark::DoNotOptimize(text);
    }
  }
  CountItems(state, values);
}
BENCHMARK(BM_Brief_Raylith_FormatBrief);

// Precision 2 matches this group's two significant digits.
void BM_Brief_std_to_chars_general_2(benchmark::State& state) { StdToChars(state, Binary64Mix(), 2); }
BENCHMARK(BM_Brief_std_to_chars_general_2);

}  // namespace

}  // namespace raylith::bench

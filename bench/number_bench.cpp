// TextToNumber against strtod, and FormatNumber against snprintf("%.7G"), on the same inputs in
// the same program. The goal: each of ours at most half the time of the library call.

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numbers/number_format.h"
#include "numbers/text_to_number.h"

namespace {

// Typed answers, and the same numbers as strtod reads them (without the blank).
const char* const kTyped[] = {"1000", ".001", "4.7E-12", "-3e2", "1 000"};
const char* const kForStrtod[] = {"1000", ".001", "4.7E-12", "-3e2", "1000"};

void TextToNumberTyped(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* text : kTyped) benchmark::DoNotOptimize(zentharo::TextToNumber(text));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kTyped)));
}
BENCHMARK(TextToNumberTyped);

void StrtodTyped(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* text : kForStrtod) benchmark::DoNotOptimize(std::strtod(text, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kForStrtod)));
}
BENCHMARK(StrtodTyped);

// The values the screens print most: circuit values and results of a few digits.
const std::vector<float>& ScreenValues() {
  static const std::vector<float> values = {
      0.0f,       1.0f,          -2.5f,  0.37f,      2.0f / 3.0f, 123.45f,
      1234567.0f, 1.2e7f,        1e7f,   0.0001234f, 0.00001234f, 4.7e-12f,
      1e11f,      0.1f,          1e-7f,  1.5e-7f,    6.3212e-1f,  8.6466e-1f,
      4.7e-6f,    0.0036787945f, 220.0f, 10.0f,      0.02118644f, 1.0e-3f,
  };
  return values;
}

// Finite singles of every magnitude.
const std::vector<float>& RandomValues() {
  static const std::vector<float> values = [] {
    std::vector<float> v;
    std::mt19937 random(7);
    while (v.size() < 1024) {
      const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
      if (value - value == 0) v.push_back(value);  // not an infinity or NaN
    }
    return v;
  }();
  return values;
}

void FormatNumberOf(benchmark::State& state, const std::vector<float>& values) {
  for (auto _ : state) {
    for (float value : values) benchmark::DoNotOptimize(zentharo::FormatNumber(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void SnprintfOf(benchmark::State& state, const std::vector<float>& values) {
  char text[32];
  for (auto _ : state) {
    for (float value : values) {
      benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.7G", value));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

BENCHMARK_CAPTURE(FormatNumberOf, ScreenValues, ScreenValues());
BENCHMARK_CAPTURE(SnprintfOf, ScreenValues, ScreenValues());
BENCHMARK_CAPTURE(FormatNumberOf, RandomValues, RandomValues());
BENCHMARK_CAPTURE(SnprintfOf, RandomValues, RandomValues());

}  // namespace

BENCHMARK_MAIN();

// formatNumber against the C library's snprintf("%.14G") and the standard
// library's to_chars with 14 significant digits, one value per iteration,
// cycling through a fixed set of values of one kind.
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "number/number_format.hpp"

namespace {

using korveld::number::Number;

constexpr std::size_t setSize = 1024;  // a power of two, cycled with a mask

using Values = std::vector<double>;

// Each set is drawn from its own fixed seed so that runs compare.
template <typename Draw>
Values drawValues(std::uint64_t seed, Draw draw) {
  std::mt19937_64 random(seed);
  Values values;
  for (std::size_t i = 0; i < setSize; ++i) values.push_back(draw(random));
  return values;
}

// A designer result reaches the display as a single widened exactly.
double stored(double value) { return static_cast<double>(static_cast<float>(value)); }

double logUniform(std::mt19937_64& random, double low, double high) {
  std::uniform_real_distribution<double> exponent(std::log10(low), std::log10(high));
  return std::pow(10.0, exponent(random));
}

const Values resistors = drawValues(1, [](std::mt19937_64& random) { return stored(logUniform(random, 0.01, 100000)); });

const Values wattages = drawValues(2, [](std::mt19937_64& random) {
  // A channel's watts times the share of its power that one resistor takes.
  std::uniform_int_distribution<int> watts(1, 1000);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  return stored(stored(watts(random)) * stored(share(random)));
});

const Values singleExtremes = drawValues(3, [](std::mt19937_64& random) {
  constexpr std::array<float, 4> extremes = {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                                             std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  return static_cast<double>(extremes[random() % extremes.size()]);
});

// Normal Numbers with the biased exponent drawn evenly from 1 to 2046.
const Values wholeRange = drawValues(4, [](std::mt19937_64& random) {
  std::uniform_int_distribution<std::uint64_t> biased(1, 2046);
  const std::uint64_t signAndFraction = random() & 0x800FFFFFFFFFFFFF;
  return std::bit_cast<double>(signAndFraction | biased(random) << 52);
});

template <typename Format>
void run(benchmark::State& state, const Values& values, Format format) {
  std::size_t i = 0;
  for (auto _ : state) {
    format(values[i]);
    i = (i + 1) & (setSize - 1);
  }
}

void formatNumber(benchmark::State& state, const Values& values) {
  run(state, values, [](double value) { benchmark::DoNotOptimize(korveld::number::formatNumber(Number::fromDouble(value))); });
}

void snprintf14G(benchmark::State& state, const Values& values) {
  run(state, values, [](double value) {
    std::array<char, 32> text;
    benchmark::DoNotOptimize(std::snprintf(text.data(), text.size(), "%.14G", value));
    benchmark::DoNotOptimize(text);
  });
}

void toChars14(benchmark::State& state, const Values& values) {
  run(state, values, [](double value) {
    std::array<char, 32> text;
    benchmark::DoNotOptimize(
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 14));
    benchmark::DoNotOptimize(text);
  });
}

BENCHMARK_CAPTURE(formatNumber, resistors, resistors);
BENCHMARK_CAPTURE(snprintf14G, resistors, resistors);
BENCHMARK_CAPTURE(toChars14, resistors, resistors);
BENCHMARK_CAPTURE(formatNumber, wattages, wattages);
BENCHMARK_CAPTURE(snprintf14G, wattages, wattages);
BENCHMARK_CAPTURE(toChars14, wattages, wattages);
BENCHMARK_CAPTURE(formatNumber, singleExtremes, singleExtremes);
BENCHMARK_CAPTURE(snprintf14G, singleExtremes, singleExtremes);
BENCHMARK_CAPTURE(toChars14, singleExtremes, singleExtremes);
BENCHMARK_CAPTURE(formatNumber, wholeRange, wholeRange);
BENCHMARK_CAPTURE(snprintf14G, wholeRange, wholeRange);
BENCHMARK_CAPTURE(toChars14, wholeRange, wholeRange);

}  // namespace

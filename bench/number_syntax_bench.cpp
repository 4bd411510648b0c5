// parseNumber against the C library's strtod on the same entries, one set of
// typical entries per benchmark.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "number/number_syntax.hpp"

namespace {

using Entries = std::vector<std::string_view>;

// The sets hold views of string literals, which last as long as the program, so the views stay
// valid through all the runs.
const Entries menuCodes = {"1", "2", "4"};
const Entries impedances = {"8", "4.7", "16", "6.8"};
const Entries longMantissas = {"3.1415926535897932", "0.87000000476837", "12345678901234567"};
const Entries exponents = {"1E-45", "2.5e38", "1e308", "6.02E23"};

// Views the entry's characters as bytes without copying them, so the conversion alone is timed.
// The span stops at the entry's size and leaves out the terminating NUL.
std::span<const std::uint8_t> fieldOf(std::string_view entry) {
  return {reinterpret_cast<const std::uint8_t*>(entry.data()), entry.size()};
}

// One iteration converts the whole set, so its time depends on the set's size as well as on the
// cost of an entry.
void parseNumberOn(benchmark::State& state, const Entries& entries) {
  for (auto _ : state) {
    for (const std::string_view entry : entries) {
      benchmark::DoNotOptimize(korveld::number::parseNumber(fieldOf(entry)));
    }
  }
  // Counts entries rather than iterations, so that sets of different sizes compare: 1000
  // iterations over the three menuCodes make 3000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entries.size()));
}

// The literals above end in a NUL, as strtod needs.
void strtodOn(benchmark::State& state, const Entries& entries) {
  for (auto _ : state) {
    for (const std::string_view entry : entries) {
      char* end = nullptr;
      benchmark::DoNotOptimize(std::strtod(entry.data(), &end));
      // The end pointer is a result as well, so it is kept from being optimised away.
      benchmark::DoNotOptimize(end);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entries.size()));
}

BENCHMARK_CAPTURE(parseNumberOn, menuCodes, menuCodes);
BENCHMARK_CAPTURE(strtodOn, menuCodes, menuCodes);
BENCHMARK_CAPTURE(parseNumberOn, impedances, impedances);
BENCHMARK_CAPTURE(strtodOn, impedances, impedances);
BENCHMARK_CAPTURE(parseNumberOn, longMantissas, longMantissas);
BENCHMARK_CAPTURE(strtodOn, longMantissas, longMantissas);
BENCHMARK_CAPTURE(parseNumberOn, exponents, exponents);
BENCHMARK_CAPTURE(strtodOn, exponents, exponents);

}  // namespace

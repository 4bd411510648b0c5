// The arithmetic of Numbers and the two extended-format steps of number
// entry, one operation per iteration, cycling through fixed random operands.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "number/arithmetic.hpp"

namespace {

using korveld::number::Extended;
using korveld::number::Number;

constexpr std::size_t setSize = 1024;  // the operands cycle through this many values

// Designer-sized values, 0.001 to 1000, so that every result is a normal
// Number as nearly all of the program's are.
const std::vector<Number> numbers = [] {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> value(0.001, 1000.0);
  std::vector<Number> drawn;
  for (std::size_t i = 0; i < setSize; ++i) drawn.push_back(Number::fromDouble(value(random)));
  return drawn;
}();

// Full significands with exponents that keep products and roundings in the
// normal range of a Number.
const std::vector<Extended> extendeds = [] {
  std::mt19937_64 random(6);
  std::uniform_int_distribution<std::int32_t> exponent(-363, 236);
  std::vector<Extended> drawn;
  for (std::size_t i = 0; i < setSize; ++i) drawn.push_back({false, exponent(random), random() | std::uint64_t{1} << 63});
  return drawn;
}();

template <Number (*operation)(Number, Number)>
void numberOperation(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(numbers[i % setSize], numbers[(i + 7) % setSize]));
    ++i;
  }
}

void multiplyExtended(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(korveld::number::multiplyExtended(extendeds[i % setSize], extendeds[(i + 7) % setSize]));
    ++i;
  }
}

void roundToNumber(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(korveld::number::roundToNumber(extendeds[i % setSize]));
    ++i;
  }
}

BENCHMARK(numberOperation<korveld::number::multiply>)->Name("multiply");
BENCHMARK(numberOperation<korveld::number::add>)->Name("add");
BENCHMARK(numberOperation<korveld::number::divide>)->Name("divide");
BENCHMARK(multiplyExtended);
BENCHMARK(roundToNumber);

}  // namespace

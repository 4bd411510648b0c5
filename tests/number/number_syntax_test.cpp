// The number syntax on its own: one field, as the console hands it over,
// converted to a Number.
#include "number/number_syntax.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "number/arithmetic_fault.hpp"
#include "number/scale_tables.hpp"

namespace korveld::number {
namespace {

// What a field converts to, as text a failure shows: the bits in hex, no
// number at all, or the floating-point error.
const std::string noNumber = "no number";
const std::string fault = "floating-point error";

std::string hexOf(std::uint64_t bits) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
  return text;
}

std::string parsed(std::string_view field) {
  try {
    const auto value = parseNumber(std::span(reinterpret_cast<const std::uint8_t*>(field.data()), field.size()));
    return value ? hexOf(value->bits()) : noNumber;
  } catch (const ArithmeticFault&) {
    return fault;
  }
}

#if defined(__x86_64__)
// On x86-64 long double is the 64-bit-significand format, so the whole
// scaling (table products, the product with M, the final rounding) can be
// replayed on the hardware for every scale and random mantissas.
long double hardwareScale(int k) {
  const auto entry = [negative = k < 0](int power) {
    const std::string decimal = std::string(negative ? "1e-" : "1e") + std::to_string(power);
    return static_cast<long double>(std::strtod(decimal.c_str(), nullptr));
  };
  const int magnitude = k < 0 ? -k : k;
  long double scale = 1;
  if (magnitude / 100 != 0) scale *= entry(magnitude / 100 * 100);
  if (magnitude / 10 % 10 != 0) scale *= entry(magnitude / 10 % 10 * 10);
  if (magnitude % 10 != 0) scale *= entry(magnitude % 10);
  return scale;
}

TEST(NumberSyntax, ScalingAgreesWithTheHardwareOnEveryScale) {
  std::mt19937_64 random(20261222);
  for (int k = -309; k <= 308; ++k) {
    const long double scale = hardwareScale(k);
    for (int trial = 0; trial < 300; ++trial) {
      std::uint64_t m = random() >> (random() % 64);
      if (m == 0) m = 1;
      const std::uint64_t mPrime = m < (std::uint64_t{1} << 53) ? m : m & ~std::uint64_t{2047};
      const double expected = static_cast<double>(static_cast<long double>(mPrime) * scale);
      const std::string typed = std::to_string(m) + "e" + std::to_string(k);
      ASSERT_EQ(parsed(typed), expected > 1.7976931348623157e308 ? fault : hexOf(std::bit_cast<std::uint64_t>(expected))) << typed;
    }
  }
}
#endif

TEST(NumberSyntax, ScaleTableEntriesAreTheNearestPowersOfTen) {
  struct Table {
    std::span<const Number> entries;
    int firstPower;
    int step;
  };
  const std::vector<Table> tables = {
      {positiveScales.units, 1, 1},      {negativeScales.units, -1, -1},
      {positiveScales.tens, 10, 10},     {negativeScales.tens, -10, -10},
      {positiveScales.hundreds, 100, 100}, {negativeScales.hundreds, -100, -100},
  };
  for (const Table& table : tables) {
    int power = table.firstPower;
    for (const Number entry : table.entries) {
      const std::string decimal = "1e" + std::to_string(power);
      EXPECT_EQ(entry.bits(), std::bit_cast<std::uint64_t>(std::strtod(decimal.c_str(), nullptr))) << decimal;
      power += table.step;
    }
  }
}

}  // namespace
}  // namespace korveld::number

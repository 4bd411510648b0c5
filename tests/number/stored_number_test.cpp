/*
 * Checks the narrowing of a 64-bit Number to a 32-bit single and the widening back. Two tests hold
 * worked values at the edges of the single format: ties, subnormals, signed zeros and overflow.
 * The last one compares both directions with the hardware's casts on random bits. Narrowed results
 * pass through a helper that turns an ArithmeticFault into an empty optional, so that a refused
 * value is compared like any other result.
 */
#include "number/stored_number.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

namespace korveld::number {
namespace {

// Exponent field 254 with all 23 fraction bits set, which is 2^128 - 2^104.
constexpr std::uint32_t largestSingle = 0x7F7FFFFF;
// The sign bit alone. Or-ed with the bits of a magnitude it gives the negative, as in minusZero |
// largestSingle.
constexpr std::uint32_t minusZero = 0x80000000;

std::optional<std::uint32_t> stored(double value) {
  try {
    return StoredNumber::from(Number::fromDouble(value)).bits();
  } catch (const ArithmeticFault&) {
    return std::nullopt;
  }
}

TEST(StoredNumber, RoundsToTheNearestSingle) {
  struct Case {
    const char* name;
    double value;
    std::optional<std::uint32_t> expected;  // nothing: ArithmeticFault
  };
  const double infinity = std::numeric_limits<double>::infinity();
  // The step after the largest single would be 2^128, so 2^128 - 2^103 lies exactly halfway; the
  // tie goes to the even side, which is out of range and faults. The array's size must match its
  // rows, as a larger one would add zeroed rows with a null name.
  const std::array<Case, 24> cases{{
      {"largest single", 0x1.fffffep127, largestSingle},
      {"2^128 - 2^103 ties to infinity", 0x1.ffffffp127, std::nullopt},
      {"one double step below it", 0x1.fffffefffffffp127, largestSingle},
      {"-(2^128 - 2^103)", -0x1.ffffffp127, std::nullopt},
      {"one double step above -(largest single)", -0x1.fffffefffffffp127, minusZero | largestSingle},
      {"4E38", 4e38, std::nullopt},
      {"1E300", 1e300, std::nullopt},
      {"largest Number", 0x1.fffffffffffffp1023, std::nullopt},
      {"1E-45 is the smallest subnormal", 1e-45, 0x00000001},
      {"1E-46 is +0", 1e-46, 0x00000000},
      {"-1E-46 is -0", -1e-46, minusZero},
      {"2^-150 ties to +0", 0x1p-150, 0x00000000},
      {"just above 2^-150", 0x1.0000000000001p-150, 0x00000001},
      {"3 * 2^-150 ties to 2 * 2^-149", 0x1.8p-149, 0x00000002},
      {"tie below the smallest normal goes up", 0x1.fffffep-127, 0x00800000},
      {"subnormal Number is +0", 0x0.0000000000001p-1022, 0x00000000},
      {"1 + 2^-24 ties to 1", 0x1.000001p0, 0x3F800000},
      {"1 + 3 * 2^-24 ties to 1 + 2^-22", 0x1.000003p0, 0x3F800002},
      {"just above 1 + 2^-24", 0x1.0000010000001p0, 0x3F800001},
      {"-0.87", -0.87, 0xBF5EB852},
      {"-0 stays -0", -0.0, minusZero},
      {"+0", 0.0, 0x00000000},
      {"infinity", infinity, std::nullopt},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(stored(c.value), c.expected) << c.name;
  }
}

TEST(StoredNumber, WidensExactly) {
  struct Case {
    std::uint32_t single;
    double widened;
  };
  // 0x807FFFFF is the largest subnormal with a minus sign: -(2^23 - 1) * 2^-149, which is
  // -0x1.fffffcp-127.
  const std::array<Case, 7> cases{{
      {0x00000001, 0x1p-149},
      {0x807FFFFF, -0x1.fffffcp-127},
      {0x00800000, 0x1p-126},
      {largestSingle, 0x1.fffffep127},
      {0x3F5EB852, 0.870000004768371582031250},
      {minusZero, -0.0},
      {0x00000000, 0.0},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(StoredNumber::fromBits(c.single).widen(), Number::fromDouble(c.widened)) << std::hex << c.single;
  }
}

// The hardware's conversions between double and float round to nearest,
// ties to even, with subnormals: a reference for every bit.
TEST(StoredNumber, AgreesWithHardwareConversions) {
  std::mt19937_64 random(5);
  // Biased exponents for 2^-160 up to 2^130. Singles reach from 2^-149 to just under 2^128, so
  // both ends go past what a single can hold.
  std::uniform_int_distribution<std::uint64_t> field(1023 - 160, 1023 + 130);
  int failures = 0;
  for (int i = 0; i < 300000 && failures < 10; ++i) {
    // Short fractions make ties; the exponents span subnormal singles to beyond the largest.
    const std::uint64_t fraction = (random() << (random() % 52)) & 0xFFFFFFFFFFFFF;
    const double value = Number::fromBits((random() & 1) << 63 | field(random) << 52 | fraction).toDouble();
    const float single = static_cast<float>(value);
    std::optional<std::uint32_t> expected;
    // The cast answers an overflow with infinity where the conversion under test throws, so
    // infinity leaves the expected value empty.
    if (!std::isinf(single)) {
      expected = std::bit_cast<std::uint32_t>(single);
    }
    if (stored(value) != expected) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << value;
    }
    const auto bits = static_cast<std::uint32_t>(random());
    const float widenable = std::bit_cast<float>(bits);
    // Random bits with exponent field 255 are infinities or NaNs and are passed over.
    if (std::isfinite(widenable) && StoredNumber::fromBits(bits).widen() != Number::fromDouble(widenable)) {
      ++failures;
      ADD_FAILURE() << "widen " << std::hex << bits;
    }
  }
}

}  // namespace
}  // namespace korveld::number

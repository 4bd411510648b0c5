/*
 * Checks the arithmetic on Number bit for bit: multiply, add and divide, and the conversion,
 * product and rounding steps on Extended. Fixed tables come first and pin signs of zero, faults,
 * ties and range limits. On x86-64 a fixture then draws random operands and compares with long
 * double, which rounds in the same two steps. A fault is turned into an empty optional by outcome,
 * so faults and values go through the same comparison.
 */
#include "number/arithmetic.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <utility>

#include "number/stored_number.hpp"

namespace korveld::number {
namespace {

using Operation = std::function<Number(Number, Number)>;

constexpr std::uint64_t plusZero = 0;
// Also serves as the sign mask: `largest | minusZero` is the negative of largest, and an exclusive
// or with it flips a sign.
constexpr std::uint64_t minusZero = 0x8000000000000000;
constexpr std::uint64_t largest = 0x7FEFFFFFFFFFFFFF;
constexpr std::uint64_t infinity = 0x7FF0000000000000;
constexpr std::uint64_t notANumber = 0x7FF8000000000000;
// Equal to minusZero in value but used as a significand: 2^63, the smallest one with its top bit
// set. With exponent -63 it makes 1.
constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

Number bitsOf(std::uint64_t bits) { return Number::fromBits(bits); }
Number numberOf(double value) { return Number::fromDouble(value); }

// The result's bits, or nothing when the operation faults.
std::optional<std::uint64_t> outcome(const std::function<Number()>& step) {
  try {
    // Bits are compared rather than values because +0 and -0 are equal as doubles. An exception of
    // another type is not caught below and fails the test.
    return step().bits();
  } catch (const ArithmeticFault&) {
    return std::nullopt;
  }
}

struct BinaryCase {
  const char* name;
  Operation operation;
  std::uint64_t a;
  std::uint64_t b;
  std::optional<std::uint64_t> expected;  // nothing: ArithmeticFault
};

TEST(NumberArithmetic, ZeroSignsFaultsAndRangeBoundaries) {
  const Operation mul = multiply;
  const Operation sum = add;
  const Operation quo = divide;
  const std::uint64_t one = 0x3FF0000000000000;
  const std::uint64_t minusFive = 0xC014000000000000;
  const std::uint64_t five = 0x4014000000000000;
  const std::uint64_t power970 = 0x7C90000000000000;  // 2^970, half a unit of the largest Number's last bit
  const std::uint64_t power969 = 0x7C80000000000000;
  // The size must match the rows. A larger one would still compile and append rows with an empty
  // operation, whose call throws std::bad_function_call instead of an ArithmeticFault. The rows
  // also fix that no infinity comes out as a result: even 1 / infinity, which IEEE arithmetic
  // makes 0, is expected to fault.
  const std::array<BinaryCase, 27> cases{{
      {"x + -x is +0", sum, five, minusFive, plusZero},
      {"-x + x is +0", sum, minusFive, five, plusZero},
      {"-0 + -0 is -0", sum, minusZero, minusZero, minusZero},
      {"-0 + +0 is +0", sum, minusZero, plusZero, plusZero},
      {"+0 + -0 is +0", sum, plusZero, minusZero, plusZero},
      {"-0 + x is x", sum, minusZero, five, five},
      {"x + -0 is x", sum, minusFive, minusZero, minusFive},
      {"-0 * x is -0", mul, minusZero, five, minusZero},
      {"+0 * -x is -0", mul, plusZero, minusFive, minusZero},
      {"-0 * -x is +0", mul, minusZero, minusFive, plusZero},
      {"+0 / -x is -0", quo, plusZero, minusFive, minusZero},
      {"-0 / -x is +0", quo, minusZero, minusFive, plusZero},
      {"x / +0 faults", quo, five, plusZero, std::nullopt},
      {"x / -0 faults", quo, five, minusZero, std::nullopt},
      {"0 / 0 faults", quo, plusZero, plusZero, std::nullopt},
      {"infinite operand of *", mul, infinity, one, std::nullopt},
      {"infinite operand of +", sum, one, infinity | minusZero, std::nullopt},
      {"x / infinity faults", quo, one, infinity, std::nullopt},
      {"NaN operand of *", mul, one, notANumber, std::nullopt},
      {"NaN operand of +", sum, notANumber, one, std::nullopt},
      {"NaN dividend", quo, notANumber, one, std::nullopt},
      {"largest * 2 overflows", mul, largest, 0x4000000000000000, std::nullopt},
      {"largest + largest overflows", sum, largest, largest, std::nullopt},
      {"largest + half its last unit ties up to infinity", sum, largest, power970, std::nullopt},
      {"largest + a quarter unit stays", sum, largest, power969, largest},
      {"-largest - half its last unit", sum, largest | minusZero, power970 | minusZero, std::nullopt},
      {"largest / 0.5 overflows", quo, largest, 0x3FE0000000000000, std::nullopt},
  }};
  for (const BinaryCase& c : cases) {
    EXPECT_EQ(outcome([&] { return c.operation(bitsOf(c.a), bitsOf(c.b)); }), c.expected) << c.name;
  }
}

TEST(NumberArithmetic, UnderflowGivesSubnormalsAndZeroWithoutFault) {
  const Number smallestNormal = bitsOf(0x0010000000000000);
  const Number half = numberOf(0.5);
  EXPECT_EQ(multiply(smallestNormal, half), bitsOf(0x0008000000000000));
  // Counted in units of the smallest subnormal, 1 / 2 is 0.5, halfway between 0 and 1, and 0 is
  // even. The next line gives -1.5, halfway between -1 and -2, and -2 is even.
  EXPECT_EQ(divide(bitsOf(1), numberOf(2.0)), bitsOf(plusZero));        // tie to even
  EXPECT_EQ(divide(bitsOf(3), numberOf(-2.0)), bitsOf(2 | minusZero));  // tie to even
  // Far less than half the smallest subnormal, so the magnitude is lost but the sign of the
  // product must survive.
  EXPECT_EQ(multiply(bitsOf(1), numberOf(-1e-300)), bitsOf(minusZero));
  // Two subnormals whose sum is normal: in units of 2^-1074, twice 2^51 + 1 is 2^52 + 2, and the
  // 2^52 moves into the exponent field as 1.
  EXPECT_EQ(add(bitsOf(0x0008000000000001), bitsOf(0x0008000000000001)), bitsOf(0x0010000000000002));
}

// Rounding to 64 bits first can leave an exact tie that a single rounding to
// 53 bits would not have seen; the tie then goes to even.
TEST(NumberArithmetic, RoundsToSixtyFourBitsBeforeRoundingToNumber) {
  struct Case {
    const char* name;
    Operation operation;
    double (*native)(double, double);  // a single rounding to 53 bits
    std::uint64_t a;
    std::uint64_t b;
    std::uint64_t twoStep;
    std::uint64_t oneStep;
  };
  // In the first row the second operand is slightly more than 2^-53. Above 1 the 64-bit step is
  // 2^-63, so the small excess is dropped and exactly 2^-53 is left, half of a Number's step of
  // 2^-52. That tie goes to the even neighbour, 1. A single rounding still sees the excess and
  // goes up to the next Number.
  const std::array<Case, 3> cases{{
      {"1 + (2^-53 + 2^-70)", add, [](double a, double b) { return a + b; }, 0x3FF0000000000000, 0x3CA0002000000000,
       0x3FF0000000000000, 0x3FF0000000000001},
      {"product", multiply, [](double a, double b) { return a * b; }, 0x3FFAD8D5C985850C, 0x3FFB589131E975AB,
       0x4006F1427E5B757E, 0x4006F1427E5B757F},
      {"quotient", divide, [](double a, double b) { return a / b; }, 0x3FF392E71F4F45BC, 0x3FF8BB4483636D2E,
       0x3FE95395ECC591B8, 0x3FE95395ECC591B9},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(c.operation(bitsOf(c.a), bitsOf(c.b)), bitsOf(c.twoStep)) << c.name;
    // Guards the table itself: twoStep and oneStep differ in each row, so a row whose operands no
    // longer tell the two roundings apart fails here. It relies on native double arithmetic
    // rounding straight to 53 bits.
    EXPECT_EQ(numberOf(c.native(bitsOf(c.a).toDouble(), bitsOf(c.b).toDouble())), bitsOf(c.oneStep))
        << c.name << ": not a case where the two roundings differ from one";
  }
}

TEST(NumberArithmetic, ProductOfTwoWidenedSinglesIsExact) {
  std::mt19937 random(11);
  std::uniform_int_distribution<std::uint32_t> fraction(0, (1u << 23) - 1);
  // Fields 64 to 190 are powers 2^-63 to 2^63, so both singles are normal and finite and their
  // product stays well inside the range of a Number.
  std::uniform_int_distribution<std::uint32_t> exponent(64, 190);
  for (int i = 0; i < 10000; ++i) {
    const Number a = StoredNumber::fromBits(exponent(random) << 23 | fraction(random)).widen();
    const Number b = StoredNumber::fromBits((1u << 31) | exponent(random) << 23 | fraction(random)).widen();
    const double product = multiply(a, b).toDouble();
    // Two 24-bit significands multiply to at most 48 bits, which fit into 53. The fused operation
    // computes a * b - product with one rounding at the end, so any bit lost in product would show
    // up as a nonzero difference.
    ASSERT_EQ(std::fma(a.toDouble(), b.toDouble(), -product), 0.0) << a.toDouble() << " * " << b.toDouble();
  }
}

TEST(ExtendedFormat, WidensNumbersExactlyAndNormalised) {
  struct Case {
    std::uint64_t number;
    Extended expected;
  };
  // The value is significand * 2^exponent, with the top bit of a nonzero significand set. For -2.5
  // the significand is 0xA000000000000000, which is 2.5 * 2^62, hence exponent -62. Subnormals are
  // shifted up as well: 2^-1074 becomes 2^63 * 2^-1137. Zero has significand and exponent 0 and
  // keeps its sign.
  const std::array<Case, 8> cases{{
      {0x3FF0000000000000, {false, -63, topBit}},
      {0x0010000000000000, {false, -1085, topBit}},
      {0xC004000000000000, {true, -62, 0xA000000000000000}},
      {0x0000000000000001, {false, -1137, topBit}},
      {0x000FFFFFFFFFFFFF, {false, -1086, 0xFFFFFFFFFFFFF000}},
      {largest, {false, 960, 0xFFFFFFFFFFFFF800}},
      {plusZero, {false, 0, 0}},
      {minusZero, {true, 0, 0}},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(toExtended(bitsOf(c.number)), c.expected) << std::hex << c.number;
  }
  EXPECT_THROW(toExtended(bitsOf(infinity)), ArithmeticFault);
  EXPECT_THROW(toExtended(bitsOf(notANumber)), ArithmeticFault);
}

TEST(ExtendedFormat, ProductRoundsToSixtyFourBits) {
  struct Case {
    Extended a;
    Extended b;
    Extended expected;
  };
  const std::uint64_t allOnes = ~std::uint64_t{0};
  // A product of two normalised significands has 127 or 128 bits and the upper 64 are kept, so the
  // exponents are added and raised by 63 or 64. The second row has 127 bits: -63 - 63 + 63 = -63.
  // In the row that carries, rounding turns 64 ones into 2^64, which is stored as topBit with the
  // exponent one higher, 64 instead of 63.
  const std::array<Case, 6> cases{{
      // (2^64 - 1)^2 = 2^128 - 2^65 + 1: the 1 is dropped.
      {{false, 0, allOnes}, {true, 0, allOnes}, {true, 64, allOnes - 1}},
      // (2^63 + 1)^2 = 2^126 + 2^64 + 1: the 1 is dropped.
      {{false, -63, topBit + 1}, {false, -63, topBit + 1}, {false, -63, topBit + 2}},
      // 3 * 2^62 * (2^63 + 1) = (3 * 2^62 + 1) * 2^63 + 2^62: a tie, odd, rounds up.
      {{false, 0, 0xC000000000000000}, {false, 0, topBit + 1}, {false, 63, 0xC000000000000002}},
      // 3 * 2^62 * (2^63 + 3) = (3 * 2^62 + 4) * 2^63 + 2^62: a tie, even, stays.
      {{false, 0, 0xC000000000000000}, {false, 0, topBit + 3}, {false, 63, 0xC000000000000004}},
      // The product is 0x7FFFFFFFFFFFFFFF_CF4D15FBB0A6A470: rounding carries out of 64 bits.
      {{false, 0, 0xC813E268C386BBC4}, {false, 0, 0xA3C6C1CBAF5072DC}, {false, 64, topBit}},
      // Far beyond the range of a Number and back is still exact: 2^1100 * 2^-1200.
      {{false, 1037, topBit}, {false, -1263, topBit}, {false, -163, topBit}},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(multiplyExtended(c.a, c.b), c.expected);
  }
  // A zero product takes exponent 0 rather than the sum 5, so zero has one form per sign, and the
  // sign still comes from both operands.
  EXPECT_EQ(multiplyExtended({true, 5, topBit}, {false, 0, 0}), (Extended{true, 0, 0}));
}

TEST(ExtendedFormat, RoundsToTheNearestNumber) {
  struct Case {
    const char* name;
    Extended value;
    std::optional<std::uint64_t> expected;
  };
  // For a normal result 11 of the 64 bits are dropped, so 0x400 is exactly half a unit and 0xC00
  // one and a half. Subnormals drop more, and must do so in one step: 2^-1075 + 2^-1135 is just
  // above half the smallest subnormal and gives 1, while rounding to 53 bits first would lose the
  // small term and leave a tie that goes to 0. The exponent -2000000000 asks for a shift far wider
  // than 64 bits, which C++ leaves undefined if applied directly.
  const std::array<Case, 13> cases{{
      {"2^1024 - 2^970 becomes infinite", {false, 960, 0xFFFFFFFFFFFFFC00}, std::nullopt},
      {"one 64-bit step below it", {false, 960, 0xFFFFFFFFFFFFFBFF}, largest},
      {"negative overflow", {true, 961, topBit}, std::nullopt},
      {"tie to even, rounding down", {false, -63, 0x8000000000000400}, 0x3FF0000000000000},
      {"tie to even, rounding up", {false, -63, 0x8000000000000C00}, 0x3FF0000000000002},
      {"carry into the exponent", {false, -63, 0xFFFFFFFFFFFFFC00}, 0x4000000000000000},
      {"subnormal rounds once from 64 bits: 2^-1075 + 2^-1135", {false, -1138, topBit + 8}, 1},
      {"subnormal tie to even: 2^-1075", {true, -1138, topBit}, minusZero},
      {"tie of the largest subnormal and the smallest normal", {false, -1086, 0xFFFFFFFFFFFFF800}, 0x0010000000000000},
      {"lowest normal binade, tie to even, rounding down", {false, -1085, 0x8000000000000400}, 0x0010000000000000},
      {"lowest normal binade, tie to even, rounding up", {false, -1085, 0x8000000000000C00}, 0x0010000000000002},
      {"far below the subnormals", {true, -2000000000, topBit}, minusZero},
      {"negative zero", {true, 0, 0}, minusZero},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(outcome([&] { return roundToNumber(c.value); }), c.expected) << c.name;
  }
}

#if defined(__x86_64__)
// On x86-64 long double is the extended format itself, and the hardware
// rounds each operation to 64 bits and the store to double to nearest, ties
// to even, with subnormals: a reference for every result bit.
static_assert(LDBL_MANT_DIG == 64);

// Operands are drawn as Number or Extended, lifted to long double by wide without loss, combined
// by the hardware and brought back by stored.
class AgainstExtendedHardware : public ::testing::Test {
 protected:
  // Each test gets a new fixture, so the generator restarts from this seed and a test's draws do
  // not depend on which tests ran before it.
  std::mt19937_64 random_{2024};

  // Uniform over 0 to bound - 1. The bound must be at least 1, since 0 - 1 wraps to the largest
  // 64-bit value.
  std::uint64_t below(std::uint64_t bound) { return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(random_); }

  // Full, short (ties) and nearly all-ones (carries) significands.
  std::uint64_t pattern(int bits) {
    // A shift by 64 is undefined on a 64-bit integer, hence the separate case.
    const std::uint64_t mask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    switch (below(4)) {
      case 0:
        // The left shift fills the low end with zeros, so few significant bits remain and results
        // land on exact halfway points far more often than with full random significands.
        return (random_() << below(static_cast<std::uint64_t>(bits))) & mask;
      case 1:
        // At most 255 below all ones, where rounding up tends to carry through the whole
        // significand.
        return mask - (random_() & 0xFF);
      default:
        return random_() & mask;
    }
  }

  std::int64_t exponentNear(std::int64_t centre, std::int64_t spread) {
    // Both ends are included: centre 1023 and spread 1100 give -77 to 2123.
    return centre - spread + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(2 * spread + 1)));
  }

  // A finite Number whose biased exponent is near the given one, clamped into
  // the subnormals at the bottom and the largest exponent at the top.
  Number numberNear(std::int64_t biasedExponent) {
    const std::int64_t field = std::clamp<std::int64_t>(biasedExponent, 0, 2046);
    const std::uint64_t sign = below(2) << 63;
    return Number::fromBits(sign | static_cast<std::uint64_t>(field) << 52 | pattern(52));
  }

  // The range overshoots the valid fields on purpose of numberNear's clamp: -77 to 0 all become
  // field 0 and 2046 to 2123 all become 2046, so the two extremes come up far more often than a
  // field in between.
  Number anyNumber() { return numberNear(exponentNear(1023, 1100)); }

  static long double wide(Number x) { return static_cast<long double>(x.toDouble()); }

  static long double wide(Extended x) {
    // Exact, because a long double holds all 64 bits of the significand and its exponent range is
    // far wider than the exponents drawn here.
    const long double magnitude = std::ldexp(static_cast<long double>(x.significand), x.exponent);
    return x.negative ? -magnitude : magnitude;
  }

  // The Number the hardware stores, or nothing when it is not finite.
  static std::optional<std::uint64_t> stored(long double value) {
    // This is the second rounding, to 53 bits. The operation that produced value has already
    // rounded to 64, so the reference goes through the same two steps as the code under test.
    const double result = static_cast<double>(value);
    // Overflow, x / 0 and 0 / 0 leave the hardware with an infinity or a NaN. They map to an empty
    // optional, the same as a fault in outcome.
    if (!std::isfinite(result)) {
      return std::nullopt;
    }
    return Number::fromDouble(result).bits();
  }

  Extended anyExtended(std::int64_t centre, std::int64_t spread) {
    // The top bit is forced on to keep the value normalised. Braces evaluate from left to right,
    // so sign, exponent and significand are drawn in a fixed order.
    return {below(2) == 1, static_cast<std::int32_t>(exponentNear(centre, spread)), topBit | pattern(64)};
  }

  template <typename Pairs, typename Ours, typename Reference>
  void compare(int count, Pairs pairs, Ours ours, Reference reference) {
    int failures = 0;
    // Stops after ten mismatches, so a systematic error does not flood the log.
    for (int i = 0; i < count && failures < 10; ++i) {
      const auto [a, b] = pairs();
      const auto expected = stored(reference(wide(a), wide(b)));
      const auto actual = outcome([&] { return ours(a, b); });
      if (actual != expected) {
        ++failures;
        // An empty result is printed as the bits of infinity, which therefore stand for a fault in
        // this message.
        ADD_FAILURE() << std::hex << "operands " << a.bits() << ", " << b.bits() << ": got "
                      << actual.value_or(infinity) << ", expected " << expected.value_or(infinity);
      }
    }
  }
};

constexpr int pairCount = 500000;

TEST_F(AgainstExtendedHardware, Multiply) {
  compare(
      pairCount,
      [&] {
        // The product's exponent ranges from far below the subnormals to past the largest Number.
        const std::int64_t product = exponentNear(1000, 1080);
        const Number a = anyNumber();
        const std::int64_t field = static_cast<std::int64_t>((a.bits() >> 52) & 0x7FF);
        // Biased fields add up as a + b - 1023, so this picks b to reach the drawn product field:
        // for product 1000 and a at 1100, b is 923. When the wanted field lies outside 0 to 2046
        // it is clamped and the product misses its target.
        return std::pair{a, numberNear(product - field + 1023)};
      },
      multiply, [](long double a, long double b) { return a * b; });
}

TEST_F(AgainstExtendedHardware, Add) {
  compare(
      pairCount,
      [&] {
        const Number a = anyNumber();
        const std::int64_t field = static_cast<std::int64_t>((a.bits() >> 52) & 0x7FF);
        // One draw in 16 is the exact negative of a, which must cancel to +0. Otherwise the
        // exponents differ by up to 70, slightly more than the 64-bit width, so the smaller
        // operand ranges from full overlap to lying wholly below the last kept bit.
        const Number b = below(16) == 0 ? Number::fromBits(a.bits() ^ minusZero) : numberNear(exponentNear(field, 70));
        return std::pair{a, b};
      },
      add, [](long double a, long double b) { return a + b; });
}

TEST_F(AgainstExtendedHardware, Divide) {
  compare(
      pairCount,
      [&] {
        const std::int64_t quotient = exponentNear(1000, 1080);
        const Number a = anyNumber();
        const std::int64_t field = static_cast<std::int64_t>((a.bits() >> 52) & 0x7FF);
        // The quotient's field is a - b + 1023, solved here for b: a at 1500 and quotient 1000
        // give 1523.
        return std::pair{a, numberNear(field - quotient + 1023)};
      },
      divide, [](long double a, long double b) { return a / b; });
}

TEST_F(AgainstExtendedHardware, MultiplyExtended) {
  int failures = 0;
  for (int i = 0; i < pairCount / 2 && failures < 10; ++i) {
    const Extended a = anyExtended(0, 1200);
    const Extended b = anyExtended(0, 1200);
    const Extended product = multiplyExtended(a, b);
    // Equal values are not enough: half the significand with the exponent one higher is the same
    // number, so the top bit is checked separately.
    if (wide(product) != wide(a) * wide(b) || (product.significand & topBit) == 0) {
      ++failures;
      ADD_FAILURE() << std::hex << a.significand << "p" << std::dec << a.exponent << " * " << std::hex
                    << b.significand << "p" << std::dec << b.exponent;
    }
  }
}

TEST_F(AgainstExtendedHardware, RoundToNumber) {
  int failures = 0;
  for (int i = 0; i < pairCount / 2 && failures < 10; ++i) {
    // Exponents run from -1153 to 987, so the leading bit lies between 2^-1090, which rounds to
    // zero, and 2^1050, which overflows.
    const Extended value = anyExtended(-63 - 20, 1070);
    const auto actual = outcome([&] { return roundToNumber(value); });
    // The value already fits into 64 bits, so the conversion to double is the one rounding on the
    // reference side.
    if (actual != stored(wide(value))) {
      ++failures;
      ADD_FAILURE() << std::hex << value.significand << "p" << std::dec << value.exponent;
    }
  }
}
#endif

}  // namespace
}  // namespace korveld::number

#include "number/arithmetic.hpp"

#include <utility>

#include "number/binary_format.hpp"
#include "number/significand_rounding.hpp"
#include "number/uint128.hpp"

namespace korveld::number {
namespace {

constexpr Extended zero(bool negative) { return {negative, 0, 0}; }

bool smallerMagnitude(const Extended& a, const Extended& b) {
  return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

// Both nonzero. The larger operand's significand is placed one bit below the
// top of 128 bits, so that a sum cannot carry out; the smaller one is shifted
// to match, and whatever falls off its end only makes the result sticky.
Extended addNonzero(Extended a, Extended b) {
  if (smallerMagnitude(a, b)) {
    std::swap(a, b);
  }
  const std::int64_t distance = std::int64_t{a.exponent} - b.exponent;
  const UInt128 larger = UInt128{a.significand} << 63;
  const UInt128 smallerFull = UInt128{b.significand} << 63;
  const UInt128 smaller = distance < 128 ? smallerFull >> distance : 0;
  const bool sticky = distance >= 128 || (smaller << distance) != smallerFull;
  const std::int64_t exponent = std::int64_t{a.exponent} - 63;
  if (a.negative == b.negative) {
    return roundToExtended(a.negative, larger + smaller, sticky, exponent);
  }
  // Taking one more unit off leaves a positive fraction in place of the lost
  // bits, which the sticky flag then stands for.
  const UInt128 difference = larger - smaller - (sticky ? 1 : 0);
  if (difference == 0) {
    return zero(false);
  }
  return roundToExtended(a.negative, difference, sticky, exponent);
}

}  // namespace

Extended toExtended(Number value) { return decode(value.bits(), doubleFormat); }

Extended multiplyExtended(Extended a, Extended b) {
  const bool negative = a.negative != b.negative;
  if (a.significand == 0 || b.significand == 0) {
    return zero(negative);
  }
  // Both significands lie in [2^63, 2^64), so the product lies in [2^126,
  // 2^128): at most one shift brings its top bit to 127.
  const UInt128 product = UInt128{a.significand} * b.significand;
  const std::int64_t exponent = std::int64_t{a.exponent} + b.exponent + 64;
  if ((product >> 127) != 0) {
    return roundUpperHalf(negative, product, false, exponent);
  }
  return roundUpperHalf(negative, product << 1, false, exponent - 1);
}

Number roundToNumber(Extended value) { return Number::fromBits(encode(value, doubleFormat)); }

Number multiply(Number a, Number b) { return roundToNumber(multiplyExtended(toExtended(a), toExtended(b))); }

Number add(Number a, Number b) {
  const Extended x = toExtended(a);
  const Extended y = toExtended(b);
  if (x.significand == 0) {
    return y.significand == 0 ? roundToNumber(zero(x.negative && y.negative)) : b;
  }
  if (y.significand == 0) {
    return a;
  }
  return roundToNumber(addNonzero(x, y));
}

Number divide(Number dividend, Number divisor) {
  const Extended x = toExtended(dividend);
  const Extended y = toExtended(divisor);
  if (y.significand == 0) {
    throw ArithmeticFault{};
  }
  const bool negative = x.negative != y.negative;
  if (x.significand == 0) {
    return roundToNumber(zero(negative));
  }
  // A Number's significand has at most 53 bits, so the quotient has at least
  // 75, enough to round it to 64 with the remainder as the sticky part.
  const UInt128 numerator = UInt128{x.significand} << 64;
  const std::uint64_t denominator = y.significand >> 11;
  const UInt128 quotient = numerator / denominator;
  // The remainder is found by multiplying back: a second 128-bit division
  // would cost as much as the first.
  const bool sticky = numerator - quotient * denominator != 0;
  return roundToNumber(
      roundToExtended(negative, quotient, sticky, std::int64_t{x.exponent} - y.exponent - 64 - 11));
}

}  // namespace korveld::number

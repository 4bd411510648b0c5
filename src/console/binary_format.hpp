// The IEEE 754 interchange formats in which values are kept, and the exact
// passage between them and the extended format.
#pragma once

#include <algorithm>
#include <cstdint>

#include "console/number.hpp"
#include "console/significand_rounding.hpp"

namespace korveld {

struct BinaryFormat {
  int fractionBits;  // significand bits stored below the leading one
  int exponentBits;

  constexpr int maxExponent() const { return (1 << (exponentBits - 1)) - 1; }
  constexpr int minExponent() const { return 1 - maxExponent(); }
  constexpr std::uint64_t signBit() const { return std::uint64_t{1} << (fractionBits + exponentBits); }
  constexpr std::uint64_t infinity() const { return ((std::uint64_t{1} << exponentBits) - 1) << fractionBits; }
};

inline constexpr BinaryFormat kDoubleFormat{52, 11};
inline constexpr BinaryFormat kSingleFormat{23, 8};

// Exact. An infinity or a NaN throws ArithmeticFault: it can only be the
// operand of an invalid operation.
Extended decode(std::uint64_t bits, BinaryFormat format);

// Nearest value of the format, ties to even; results below its normal range
// become subnormal or zero. Throws ArithmeticFault when the result would be
// an infinity.
inline std::uint64_t encode(Extended value, BinaryFormat format) {
  const std::uint64_t sign = value.negative ? format.signBit() : 0;
  if (value.significand == 0) {
    return sign;
  }
  const std::int64_t top = std::int64_t{value.exponent} + 63;  // value in [2^top, 2^(top + 1))
  if (top > format.maxExponent()) {
    throw ArithmeticFault{};
  }
  const std::int64_t lastBit = std::max<std::int64_t>(top, format.minExponent()) - format.fractionBits;
  const std::uint64_t rounded = shiftRightRounded(value.significand, lastBit - value.exponent);
  // The exponent field goes in one below its value, so that a significand
  // rounded up to the next power of two carries into it; subnormals and zero
  // add nothing to it.
  const auto fieldBelow = static_cast<std::uint64_t>(std::max<std::int64_t>(top - format.minExponent(), 0));
  const std::uint64_t magnitude = (fieldBelow << format.fractionBits) + rounded;
  if (magnitude >= format.infinity()) {
    throw ArithmeticFault{};
  }
  return sign | magnitude;
}


}  // namespace korveld

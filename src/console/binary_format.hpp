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

std::uint64_t encodeOutsideNormalRange(Extended value, BinaryFormat format);

inline std::uint64_t encode(Extended value, BinaryFormat format) {
  const std::int64_t top = std::int64_t{value.exponent} + 63;
  if (value.significand == 0 || top < format.minExponent() || top > format.maxExponent()) {
    return encodeOutsideNormalRange(value, format);
  }
  const int drop = 63 - format.fractionBits;
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  const std::uint64_t kept = value.significand >> drop;
  const std::uint64_t rest = value.significand & (half + (half - 1));
  const auto fieldBelow = static_cast<std::uint64_t>(top - format.minExponent());
  const std::uint64_t magnitude = (fieldBelow << format.fractionBits) + kept + (roundsUp(rest, half, (kept & 1) != 0, false) ? 1 : 0);
  if (magnitude >= format.infinity()) {
    throw ArithmeticFault{};
  }
  return (value.negative ? format.signBit() : 0) | magnitude;
}

}  // namespace korveld

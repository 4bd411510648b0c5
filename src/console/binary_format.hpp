// The IEEE 754 interchange formats in which values are kept, and the exact
// passage between them and the extended format.
#pragma once

#include <cstdint>

#include "console/number.hpp"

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
std::uint64_t encode(Extended value, BinaryFormat format);

}  // namespace korveld

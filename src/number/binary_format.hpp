// The IEEE 754 interchange formats in which values are kept, and the exact
// passage between them and the extended format.
#pragma once

#include <cstdint>

#include "number/arithmetic_fault.hpp"
#include "number/extended.hpp"
#include "number/significand_rounding.hpp"

namespace korveld::number {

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

// Both passages are inline because nearly every value lies in the normal
// range, where the significand always moves by the same number of bits and a
// constant format folds each passage into a few instructions. Zero,
// subnormals and overflow take the out-of-line paths.
namespace detail {

Extended decodeBelowNormalRange(bool negative, std::uint64_t fraction, BinaryFormat format);
std::uint64_t encodeOutsideNormalRange(Extended value, BinaryFormat format);

}  // namespace detail

// Exact; subnormals come out normalised. An infinity or a NaN throws
// ArithmeticFault: it can only be the operand of an invalid operation.
inline Extended decode(std::uint64_t bits, BinaryFormat format) {
  if ((bits & format.infinity()) == format.infinity()) {
    throw ArithmeticFault{};
  }
  const bool negative = (bits & format.signBit()) != 0;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << format.fractionBits) - 1);
  const auto field = static_cast<std::int64_t>((bits & format.infinity()) >> format.fractionBits);
  if (field == 0) {
    return detail::decodeBelowNormalRange(negative, fraction, format);
  }
  const std::uint64_t integer = fraction | (std::uint64_t{1} << format.fractionBits);
  return {negative, static_cast<std::int32_t>(field - format.maxExponent() - 63),
          integer << (63 - format.fractionBits)};
}

// Nearest value of the format, ties to even; results below its normal range
// become subnormal or zero. Throws ArithmeticFault when the result would be
// an infinity.
inline std::uint64_t encode(Extended value, BinaryFormat format) {
  const std::int64_t top = std::int64_t{value.exponent} + 63;  // value in [2^top, 2^(top + 1))
  if (value.significand == 0 || top < format.minExponent() || top > format.maxExponent()) {
    return detail::encodeOutsideNormalRange(value, format);
  }
  const std::uint64_t rounded = shiftRightRounded(value.significand, 63 - format.fractionBits);
  // The exponent field goes in one below its value, so that the leading one
  // completes it and a significand rounded up to the next power of two
  // carries into it; past the largest exponent that carry reaches infinity.
  const auto fieldBelow = static_cast<std::uint64_t>(top - format.minExponent());
  const std::uint64_t magnitude = (fieldBelow << format.fractionBits) + rounded;
  if (magnitude >= format.infinity()) {
    throw ArithmeticFault{};
  }
  return (value.negative ? format.signBit() : 0) | magnitude;
}

}  // namespace korveld::number

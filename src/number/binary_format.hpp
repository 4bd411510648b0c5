// The IEEE 754 interchange layouts in which values are kept, double and
// single: the one place that knows the widths, the biases and where each field
// lies, and the exact passage between them and the extended format.
#pragma once

#include <bit>
#include <cstdint>

#include "number/arithmetic_fault.hpp"
#include "number/extended.hpp"
#include "number/significand_rounding.hpp"

namespace korveld::number {

struct BinaryFormat {
  int fractionBits;  // significand bits stored below the leading one
  int exponentBits;

  // The largest unbiased exponent, which is also the bias.
  constexpr int maxExponent() const { return (1 << (exponentBits - 1)) - 1; }
  constexpr int minExponent() const { return 1 - maxExponent(); }
  constexpr std::uint64_t signBit() const { return std::uint64_t{1} << (fractionBits + exponentBits); }
  constexpr std::uint64_t fractionMask() const { return (std::uint64_t{1} << fractionBits) - 1; }
  // Also the mask of the exponent field.
  constexpr std::uint64_t infinity() const { return ((std::uint64_t{1} << exponentBits) - 1) << fractionBits; }
  // The weight of a subnormal's last bit, which every value below the normal
  // range keeps.
  constexpr int lastSubnormalBit() const { return minExponent() - fractionBits; }
};

inline constexpr BinaryFormat doubleFormat{52, 11};
inline constexpr BinaryFormat singleFormat{23, 8};

constexpr bool isNegative(std::uint64_t bits, BinaryFormat format) { return (bits & format.signBit()) != 0; }
constexpr bool isZero(std::uint64_t bits, BinaryFormat format) { return (bits & ~format.signBit()) == 0; }
constexpr bool isInfinityOrNaN(std::uint64_t bits, BinaryFormat format) {
  return (bits & format.infinity()) == format.infinity();
}
constexpr bool isNaN(std::uint64_t bits, BinaryFormat format) {
  return isInfinityOrNaN(bits, format) && (bits & format.fractionMask()) != 0;
}

// Nearly every value lies in the normal range, where the significand always
// moves by the same number of bits and a constant format folds each passage
// into a few instructions. Zero, subnormals and overflow take these paths,
// kept out of line so that the normal path inlined stays that small.
namespace detail {

// lastBit is the format's lastSubnormalBit, passed alone so that a constant
// format folds into the call.
[[gnu::noinline]] constexpr Extended decodeBelowNormalRange(bool negative, std::uint64_t fraction, int lastBit) {
  if (fraction == 0) return {negative, 0, 0};
  // Subnormals share the lowest normal exponent but have no leading one.
  const int shift = std::countl_zero(fraction);
  return {negative, lastBit - shift, fraction << shift};
}

[[gnu::noinline]] constexpr std::uint64_t encodeOutsideNormalRange(Extended value, BinaryFormat format) {
  const std::uint64_t sign = value.negative ? format.signBit() : 0;
  if (value.significand == 0) return sign;
  if (std::int64_t{value.exponent} + 63 > format.maxExponent()) throw ArithmeticFault{};
  // A subnormal rounded up to the next power of two becomes the smallest
  // normal value by itself, its carry landing in the exponent field.
  return sign | shiftRightRounded(value.significand, std::int64_t{format.lastSubnormalBit()} - value.exponent);
}

}  // namespace detail

// Exact; subnormals come out normalised. An infinity or a NaN throws
// ArithmeticFault: it can only be the operand of an invalid operation.
constexpr Extended decode(std::uint64_t bits, BinaryFormat format) {
  if (isInfinityOrNaN(bits, format)) throw ArithmeticFault{};
  const bool negative = isNegative(bits, format);
  const std::uint64_t fraction = bits & format.fractionMask();
  const auto field = static_cast<std::int32_t>((bits & format.infinity()) >> format.fractionBits);
  if (field == 0) [[unlikely]] return detail::decodeBelowNormalRange(negative, fraction, format.lastSubnormalBit());
  const std::uint64_t integer = fraction | (std::uint64_t{1} << format.fractionBits);
  return {negative, field - format.maxExponent() - 63, integer << (63 - format.fractionBits)};
}

// Nearest value of the format, ties to even; results below its normal range
// become subnormal or zero. Throws ArithmeticFault when the result would be
// an infinity.
constexpr std::uint64_t encode(Extended value, BinaryFormat format) {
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
  if (magnitude >= format.infinity()) throw ArithmeticFault{};
  return (value.negative ? format.signBit() : 0) | magnitude;
}

// For a nonzero value that the format holds exactly, in its normal range:
// nothing is rounded, so the fields are put together directly.
constexpr std::uint64_t encodeExact(Extended value, BinaryFormat format) {
  const auto field = static_cast<std::uint64_t>(value.exponent + 63 + format.maxExponent());
  const std::uint64_t fraction = (value.significand << 1) >> (64 - format.fractionBits);
  return (value.negative ? format.signBit() : 0) | field << format.fractionBits | fraction;
}

}  // namespace korveld::number

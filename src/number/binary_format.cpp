#include "number/binary_format.hpp"

#include <bit>

namespace korveld::number::detail {

Extended decodeBelowNormalRange(bool negative, std::uint64_t fraction, BinaryFormat format) {
  if (fraction == 0) {
    return {negative, 0, 0};
  }
  // Subnormals share the lowest normal exponent but have no leading one.
  const std::int64_t lastBit = format.minExponent() - format.fractionBits;
  const int shift = std::countl_zero(fraction);
  return {negative, static_cast<std::int32_t>(lastBit - shift), fraction << shift};
}

std::uint64_t encodeOutsideNormalRange(Extended value, BinaryFormat format) {
  const std::uint64_t sign = value.negative ? format.signBit() : 0;
  if (value.significand == 0) {
    return sign;
  }
  if (std::int64_t{value.exponent} + 63 > format.maxExponent()) {
    throw ArithmeticFault{};
  }
  // Below the normal range the last bit kept stays at the lowest exponent's.
  // A subnormal rounded up to the next power of two becomes the smallest
  // normal value by itself, its carry landing in the exponent field.
  const std::int64_t lastBit = format.minExponent() - format.fractionBits;
  return sign | shiftRightRounded(value.significand, lastBit - value.exponent);
}

}  // namespace korveld::number::detail

#include "console/binary_format.hpp"

#include <algorithm>
#include <bit>

namespace korveld {

Extended decode(std::uint64_t bits, BinaryFormat format) {
  if ((bits & format.infinity()) == format.infinity()) {
    throw ArithmeticFault{};
  }
  const bool negative = (bits & format.signBit()) != 0;
  const std::uint64_t field = (bits & format.infinity()) >> format.fractionBits;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << format.fractionBits) - 1);
  if (field == 0 && fraction == 0) {
    return {negative, 0, 0};
  }
  // Subnormals share the lowest normal exponent but have no leading one.
  const std::uint64_t integer = field == 0 ? fraction : fraction | (std::uint64_t{1} << format.fractionBits);
  const std::int64_t lastBit =
      static_cast<std::int64_t>(std::max<std::uint64_t>(field, 1)) - format.maxExponent() - format.fractionBits;
  const int shift = std::countl_zero(integer);
  return {negative, static_cast<std::int32_t>(lastBit - shift), integer << shift};
}

namespace detail {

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

}  // namespace detail
}  // namespace korveld

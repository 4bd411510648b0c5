#include "console/significand_rounding.hpp"

namespace korveld {

UInt128 shiftRightRounded(UInt128 magnitude, std::int64_t drop, bool sticky) {
  if (drop > bitWidth(magnitude)) {
    return 0;  // below half a unit of the last kept bit
  }
  const UInt128 half = UInt128{1} << (drop - 1);
  const UInt128 kept = (magnitude >> (drop - 1)) >> 1;
  const UInt128 rest = magnitude & (half + (half - 1));
  const bool up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
  return kept + (up ? 1 : 0);
}

Extended roundToExtended(bool negative, UInt128 magnitude, bool sticky, std::int64_t exponent) {
  const int width = bitWidth(magnitude);
  if (width <= 64) {
    const int shift = 64 - width;
    return {negative, static_cast<std::int32_t>(exponent - shift), static_cast<std::uint64_t>(magnitude) << shift};
  }
  const int drop = width - 64;
  const UInt128 rounded = shiftRightRounded(magnitude, drop, sticky);
  if (bitWidth(rounded) > 64) {
    return {negative, static_cast<std::int32_t>(exponent + drop + 1), std::uint64_t{1} << 63};
  }
  return {negative, static_cast<std::int32_t>(exponent + drop), static_cast<std::uint64_t>(rounded)};
}

}  // namespace korveld

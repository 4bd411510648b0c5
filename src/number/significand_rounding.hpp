// Rounding of exact binary results, to nearest with ties to even: the one
// rounding rule of the arithmetic. Inline, since every operation and every
// scaling of an entry passes through it.
#pragma once

#include <cstdint>

#include "number/extended.hpp"
#include "number/uint128.hpp"

namespace korveld::number {

// Whether the kept bits go up by one unit. `rest` is the dropped part and
// `half` half a unit of the last kept bit, in the same scale. `sticky` says
// that the exact dropped part lies a little above rest, by less than the step
// between two values rest can take, so that it can only decide a tie.
constexpr bool roundsUp(std::uint64_t rest, std::uint64_t half, bool keptOdd, bool sticky) {
  return rest > half || (rest == half && (sticky || keptOdd));
}

// value / 2^drop rounded to an integer. drop must be at least 1; it may
// exceed 64.
constexpr std::uint64_t shiftRightRounded(std::uint64_t value, std::int64_t drop) {
  if (drop > 64) {
    return 0;  // below half a unit of the last kept bit
  }
  // Two shifts, so that a drop of 64 shifts by no more than 63 at a time.
  const std::uint64_t kept = (value >> (drop - 1)) >> 1;
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  const std::uint64_t rest = value & (half + (half - 1));
  return kept + (roundsUp(rest, half, (kept & 1) != 0, false) ? 1 : 0);
}

// (normalised + the fraction flagged by sticky) * 2^(exponent - 64) rounded to
// its upper 64 bits. normalised must have bit 127 set: its lower half is then
// exactly what the rounding drops, and no shift is needed.
constexpr Extended roundUpperHalf(bool negative, UInt128 normalised, bool sticky, std::int64_t exponent) {
  const auto upper = static_cast<std::uint64_t>(normalised >> 64);
  const auto lower = static_cast<std::uint64_t>(normalised);
  if (!roundsUp(lower, std::uint64_t{1} << 63, (upper & 1) != 0, sticky)) {
    return {negative, static_cast<std::int32_t>(exponent), upper};
  }
  // Only all ones carries out of 64 bits, and then the result is the next power of two.
  if (upper == ~std::uint64_t{0}) {
    return {negative, static_cast<std::int32_t>(exponent + 1), std::uint64_t{1} << 63};
  }
  return {negative, static_cast<std::int32_t>(exponent), upper + 1};
}

// (magnitude + the fraction flagged by sticky) * 2^exponent rounded to a
// 64-bit significand. magnitude must be nonzero, and sticky may be set only
// when magnitude is wider than 64 bits. Moving the top bit to 127 first
// leaves one rounding for every width.
constexpr Extended roundToExtended(bool negative, UInt128 magnitude, bool sticky, std::int64_t exponent) {
  const int shift = 128 - bitWidth(magnitude);
  return roundUpperHalf(negative, magnitude << shift, sticky, exponent - shift + 64);
}

}  // namespace korveld::number

// Rounding of exact binary results, to nearest with ties to even: the one
// rounding rule of the arithmetic.
#pragma once

#include <cstdint>

#include "console/number.hpp"
#include "console/uint128.hpp"

namespace korveld {

// magnitude / 2^drop rounded to an integer. `sticky` says that the exact
// value lies above magnitude by less than one unit of its last bit; it can
// only decide a tie. drop must be at least 1; it may exceed the width of
// magnitude.
UInt128 shiftRightRounded(UInt128 magnitude, std::int64_t drop, bool sticky);

// (magnitude + the fraction flagged by sticky) * 2^exponent rounded to a
// 64-bit significand. magnitude must be nonzero, and sticky may be set only
// when magnitude is wider than 64 bits.
Extended roundToExtended(bool negative, UInt128 magnitude, bool sticky, std::int64_t exponent);

}  // namespace korveld

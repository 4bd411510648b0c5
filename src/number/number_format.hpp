// The display format of numbers: at most 14 significant digits, plain
// decimal from 1E-15 up to below 1E13 (after rounding), exponent form
// ("1.5E-20", "1E13") otherwise, no trailing zeros in the fraction, a minus
// sign for negative values and nothing in front of positive ones.
//
// The digits come from integer arithmetic on a 64-bit fixed-point copy of the
// significand, scaled by tens with truncation and rounded half up at the 15th
// generated digit. The truncation can leave the last digit one below that of
// the exact decimal expansion: 12786.7412109375 shows as "12786.741210937".
//
// Values the designer never produces still get a defined text:
// - subnormals are normalised first and then go through the same steps, so
//   the smallest one shows as "4.9406564584125E-324";
// - infinities show as "INF" and "-INF";
// - NaNs show as "NAN", whatever their sign and payload.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "number/number.hpp"

namespace korveld::number {

struct NumberText {
  static constexpr std::size_t longest = 31;  // "-0.0000000000000012345678901234"

  std::array<char, longest> chars{};
  std::uint8_t length = 0;

  constexpr std::string_view view() const { return {chars.data(), length}; }
};

NumberText formatNumber(Number value);

}  // namespace korveld::number

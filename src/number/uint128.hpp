// The one wide integer type of the exact arithmetic: a product or a quotient
// of 64-bit significands needs 128 bits to stay exact.
#pragma once

#include <bit>
#include <cstdint>

namespace korveld::number {

__extension__ typedef unsigned __int128 UInt128;

// The number of bits needed to write the value: 0 for 0.
constexpr int bitWidth(UInt128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  const auto low = static_cast<std::uint64_t>(value);
  return high != 0 ? 64 + static_cast<int>(std::bit_width(high)) : static_cast<int>(std::bit_width(low));
}

}  // namespace korveld::number

// A value in the extended format: a 64-bit significand and an exponent wide
// enough that no intermediate result of this program leaves its range.
#pragma once

#include <cstdint>

namespace korveld::number {

// The value is significand * 2^exponent; a nonzero significand has bit 63 set.
struct Extended {
  bool negative = false;
  std::int32_t exponent = 0;
  std::uint64_t significand = 0;  // 0 means zero

  friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

}  // namespace korveld::number

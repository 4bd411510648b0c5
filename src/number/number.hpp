// The designer's working number: an IEEE 754 double held as its bit pattern,
// so that every result comes from integer arithmetic and is the same on every
// machine and under any compiler flags.
#pragma once

#include <cstdint>

#include "number/bit_cast.hpp"

namespace korveld::number {

class Number {
 public:
  constexpr Number() = default;  // +0

  static constexpr Number fromBits(std::uint64_t bits) { return Number(bits); }
  static constexpr Number fromDouble(double value) { return Number(bitCast<std::uint64_t>(value)); }

  constexpr std::uint64_t bits() const { return bits_; }
  constexpr double toDouble() const { return bitCast<double>(bits_); }

  // Bit for bit: -0 differs from +0.
  friend constexpr bool operator==(Number, Number) = default;

 private:
  constexpr explicit Number(std::uint64_t bits) : bits_(bits) {}
  std::uint64_t bits_ = 0;
};

}  // namespace korveld::number

// The form in which every designer variable holds its value: an IEEE 754
// single held as its bit pattern.
#pragma once

#include <bit>
#include <cstdint>

#include "number/arithmetic_fault.hpp"
#include "number/number.hpp"

namespace korveld::number {

class StoredNumber {
 public:
  constexpr StoredNumber() = default;  // +0

  static constexpr StoredNumber fromBits(std::uint32_t bits) { return StoredNumber(bits); }

  // The assignment of a Number to a variable: nearest single, ties to even;
  // too small becomes subnormal or zero. A magnitude of 2^128 - 2^103 or more
  // throws ArithmeticFault.
  static StoredNumber from(Number value);

  constexpr std::uint32_t bits() const { return bits_; }

  // Exact.
  Number widen() const;

  friend constexpr bool operator==(StoredNumber, StoredNumber) = default;

 private:
  constexpr explicit StoredNumber(std::uint32_t bits) : bits_(bits) {}
  std::uint32_t bits_ = 0;
};

}  // namespace korveld::number

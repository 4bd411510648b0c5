// The designer's working number: an IEEE 754 double held as its bit pattern,
// with arithmetic done in integers so that every result is the same on every
// machine and under any compiler flags.
#pragma once

#include <bit>
#include <cstdint>

namespace korveld {

// Raised by an arithmetic step that meets a fatal fault: overflow, invalid
// operation or division by zero. The life cycle turns it into the
// floating-point error end.
struct ArithmeticFault {};

class Number {
 public:
  constexpr Number() = default;  // +0

  static constexpr Number fromBits(std::uint64_t bits) { return Number(bits); }
  static constexpr Number fromDouble(double value) { return Number(std::bit_cast<std::uint64_t>(value)); }

  constexpr std::uint64_t bits() const { return bits_; }
  constexpr double toDouble() const { return std::bit_cast<double>(bits_); }

  // Bit for bit: -0 differs from +0.
  friend constexpr bool operator==(Number, Number) = default;

 private:
  constexpr explicit Number(std::uint64_t bits) : bits_(bits) {}
  std::uint64_t bits_ = 0;
};

// A value in the extended format: a 64-bit significand and an exponent wide
// enough that no intermediate result of this program leaves its range.
// The value is significand * 2^exponent; a nonzero significand has bit 63 set.
struct Extended {
  bool negative = false;
  std::int32_t exponent = 0;
  std::uint64_t significand = 0;  // 0 means zero

  friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

// Exact widening; subnormals come out normalised. An infinity or a NaN
// throws ArithmeticFault: it can only be the operand of an invalid operation.
Extended toExtended(Number value);

// The exact product rounded to a 64-bit significand, to nearest, ties to even.
Extended multiplyExtended(Extended a, Extended b);

// Rounds to the nearest Number, ties to even; results below the normal range
// become subnormal or zero. Throws ArithmeticFault when the result would be an
// infinity.
Number roundToNumber(Extended value);

// Each rounds its exact result first to a 64-bit significand and then to the
// nearest Number, ties to even both times. They throw ArithmeticFault on
// overflow, on an invalid operation (an infinity or NaN operand, 0/0) and, for
// divide, on a zero divisor.
Number multiply(Number a, Number b);
Number add(Number a, Number b);
Number divide(Number dividend, Number divisor);

}  // namespace korveld

// Multiplication, addition and division of Numbers, each through the extended
// format as the hardware of the original would round.
#pragma once

#include "number/arithmetic_fault.hpp"
#include "number/extended.hpp"
#include "number/number.hpp"

namespace korveld::number {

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

}  // namespace korveld::number

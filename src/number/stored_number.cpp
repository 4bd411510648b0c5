/*
 * Converts between the 64-bit and 32-bit patterns through the extended format, so that only the
 * narrowing to single can round.
 */
#include "number/stored_number.hpp"

#include "number/arithmetic.hpp"
#include "number/binary_format.hpp"

namespace korveld::number {

StoredNumber StoredNumber::from(Number value) {
  return StoredNumber(static_cast<std::uint32_t>(encode(toExtended(value), singleFormat)));
}

Number StoredNumber::widen() const { return Number::fromBits(encode(decode(bits_, singleFormat), doubleFormat)); }

}  // namespace korveld::number

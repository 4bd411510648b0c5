// The number syntax of an entry: how one field of a typed line becomes a
// Number.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "number/arithmetic_fault.hpp"
#include "number/number.hpp"

namespace korveld::number {

namespace detail {

// A field's value as bits, or its rejection. g++ hands a std::optional<Number>
// back through the stack, by a one-byte store and an eight-byte load that
// cannot be forwarded; a pair of plain words comes back in two registers, and
// the optional is then made where it is used.
struct FieldValue {
  std::uint64_t bits;
  bool accepted;
};

FieldValue parseField(std::span<const std::uint8_t> field);

}  // namespace detail

// Converts a field, or rejects it (nullopt). Throws ArithmeticFault when the
// value lies beyond the Number range.
inline std::optional<Number> parseNumber(std::span<const std::uint8_t> field) {
  const detail::FieldValue value = detail::parseField(field);
  if (!value.accepted) return std::nullopt;
  return Number::fromBits(value.bits);
}

}  // namespace korveld::number

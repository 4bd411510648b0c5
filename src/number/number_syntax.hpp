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

// A NaN, which no field converts to. The conversion hands back bare bits:
// g++ returns a std::optional<Number> through memory, which made entry about
// a fifth slower in the benchmark; built at the caller it stays in registers.
inline constexpr std::uint64_t rejectedField = 0x7FF8000000000001;

std::uint64_t parseNumberBits(std::span<const std::uint8_t> field);

}  // namespace detail

// Converts a field, or rejects it (nullopt). Throws ArithmeticFault when the
// value lies beyond the Number range.
inline std::optional<Number> parseNumber(std::span<const std::uint8_t> field) {
  const std::uint64_t bits = detail::parseNumberBits(field);
  if (bits == detail::rejectedField) return std::nullopt;
  return Number::fromBits(bits);
}

}  // namespace korveld::number

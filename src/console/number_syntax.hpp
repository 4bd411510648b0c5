// The number syntax of an entry: how a typed line is cut into fields and how
// a field becomes a Number.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "console/input_line.hpp"
#include "console/number.hpp"

namespace korveld {

// Takes the next field from scanPosition and moves scanPosition past it and
// past the comma that ends it. The field is a view into the line. Fails
// (nullopt) when a closing double quote is followed by anything other than
// blanks and then a comma or the end of the line.
std::optional<std::span<const std::uint8_t>> nextField(InputLine& line);

// Converts a field, or rejects it (nullopt). Throws ArithmeticFault when the
// value lies beyond the Number range.
std::optional<Number> parseNumber(std::span<const std::uint8_t> field);

}  // namespace korveld

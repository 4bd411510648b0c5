// The cutting of a typed line into the fields that the number syntax converts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "console/input_line.hpp"

namespace korveld::console {

// Takes the next field from scanPosition and moves scanPosition past it and
// past the comma that ends it. The field is a view into the line. Fails
// (nullopt) when a closing double quote is followed by anything other than
// blanks and then a comma or the end of the line.
std::optional<std::span<const std::uint8_t>> nextField(InputLine& line);

}  // namespace korveld::console

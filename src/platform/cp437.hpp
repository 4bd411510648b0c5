// Code page 437: the PC's character set, as Unicode, for drawing cells on a
// terminal and for telling which code a typed character has.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/cp437_glyphs.hpp"

namespace korveld::platform {

// The code whose glyph the character is; a blank is 32.
std::optional<std::uint8_t> cp437Code(char32_t character);

}  // namespace korveld::platform

// Code page 437: the PC's character set, as Unicode, for drawing cells on a
// terminal and for telling which code a typed character has.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace korveld::platform {

// The glyph of each code; 0 is drawn as a blank, like the PC shows it.
extern const std::array<char32_t, 256> cp437Glyphs;

// The code whose glyph the character is; a blank is 32.
std::optional<std::uint8_t> cp437Code(char32_t character);

}  // namespace korveld::platform

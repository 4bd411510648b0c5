// The 16 colours of the PC's text mode as RGB, in the palette's own order:
// what the terminal's 24-bit colours and the page draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/display.hpp"

namespace korveld::platform {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

inline constexpr std::array<Rgb, 16> pcPalette = {{
    {0x00, 0x00, 0x00},  // black
    {0x00, 0x00, 0xAA},  // blue
    {0x00, 0xAA, 0x00},  // green
    {0x00, 0xAA, 0xAA},  // cyan
    {0xAA, 0x00, 0x00},  // red
    {0xAA, 0x00, 0xAA},  // magenta
    {0xAA, 0x55, 0x00},  // brown
    {0xAA, 0xAA, 0xAA},  // light grey
    {0x55, 0x55, 0x55},  // dark grey
    {0x55, 0x55, 0xFF},  // light blue
    {0x55, 0xFF, 0x55},  // light green
    {0x55, 0xFF, 0xFF},  // light cyan
    {0xFF, 0x55, 0x55},  // light red
    {0xFF, 0x55, 0xFF},  // light magenta
    {0xFF, 0xFF, 0x55},  // yellow
    {0xFF, 0xFF, 0xFF},  // white
}};
static_assert(pcPalette.size() == static_cast<std::size_t>(Colour::white) + 1);

constexpr const Rgb& rgbOf(Colour colour) { return pcPalette[static_cast<std::size_t>(colour)]; }

}  // namespace korveld::platform

// The PC's 16 colours on a terminal of 256 colours: for each, the index of
// the nearest colour of the palette's fixed part. Indices 0 to 15 are the
// emulator's own and could be anything, so only 16 to 255 are used: the
// 6x6x6 cube whose channels step 00 5F 87 AF D7 FF, then the greys 08 to EE
// in steps of 10.
//
// Nearest by the squared distance of the red, green and blue bytes, unweighted:
// the simplest measure, and enough here, for every PC colour has a stand-in
// within a few levels in each channel. A perceptual distance (CIE Lab) and
// the largest difference in any one channel pick the same sixteen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/display.hpp"

namespace korveld::platform {

inline constexpr std::array<std::uint8_t, 16> paletteStandIns = {{
    16,   // black: 000000
    19,   // blue: 0000AF
    34,   // green: 00AF00
    37,   // cyan: 00AFAF
    124,  // red: AF0000
    127,  // magenta: AF00AF
    130,  // brown: AF5F00
    248,  // light grey: A8A8A8
    240,  // dark grey: 585858
    63,   // light blue: 5F5FFF
    83,   // light green: 5FFF5F
    87,   // light cyan: 5FFFFF
    203,  // light red: FF5F5F
    207,  // light magenta: FF5FFF
    227,  // yellow: FFFF5F
    231,  // white: FFFFFF
}};
static_assert(paletteStandIns.size() == static_cast<std::size_t>(Colour::white) + 1);

constexpr std::uint8_t standInOf(Colour colour) { return paletteStandIns[static_cast<std::size_t>(colour)]; }

}  // namespace korveld::platform

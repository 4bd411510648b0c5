// The colour attribute of a cell as a terminal's Select Graphic Rendition.
#pragma once

#include <cstdint>
#include <string>

namespace korveld::platform {

enum class ColourDepth {
  sixteen,     // the terminal's own 16 colours, in the terminal's order
  trueColour,  // the PC palette's exact RGB values
};

// From the COLORTERM variable (null when unset).
ColourDepth colourDepthFor(const char* colorterm);

// Resets every rendition first, so the result alone decides how a cell looks.
std::string sgrFor(std::uint8_t attribute, ColourDepth depth);

// The terminal's own colours and no blinking.
inline constexpr const char* defaultRendition = "\x1b[0m";

}  // namespace korveld::platform

// The colour attribute of a cell as a terminal's Select Graphic Rendition.
#pragma once

#include <cstdint>
#include <string>

#include "platform/display.hpp"

namespace korveld::platform {

enum class ColourDepth {
  none,        // the terminal's own foreground and background: see sgrFor
  sixteen,     // the terminal's own 16 colours, in the terminal's order
  palette256,  // the stand-ins of palette_stand_ins.hpp among 256 colours
  trueColour,  // the PC palette's exact RGB values
};

// From the TERM, COLORTERM and NO_COLOR variables (each null when unset). A
// NO_COLOR that is set and not empty wins over COLORTERM, and COLORTERM's
// direct colour over a TERM that names a terminal of 256 colours.
ColourDepth colourDepthFor(const char* term, const char* colorterm, const char* noColor);

// Without colours, what a monochrome terminal can show of the attribute
// stays: a bright foreground is bold, the blink bit blinks, and a background
// other than black is reverse video, so that such a cell still stands out.

// Resets every rendition first, so the result alone decides how a cell looks.
std::string sgrFor(std::uint8_t attribute, ColourDepth depth);

// The terminal's own colours and no blinking.
inline constexpr const char* defaultRendition = "\x1b[0m";

}  // namespace korveld::platform

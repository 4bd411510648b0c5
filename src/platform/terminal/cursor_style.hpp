// The PC's cursor on a terminal: a blinking underline (DECSCUSR) in the
// colour of the text it stands on (OSC 12), which shows on any background,
// where the terminal's own cursor may be drawn in its foreground colour on
// the black the display paints. Both are given back at every end.
#pragma once

#include <string>
#include <string_view>

#include "platform/pc_palette.hpp"
#include "platform/terminal/sgr.hpp"

namespace korveld::platform {

enum class CursorStyle {
  asFound,         // the terminal's own cursor, untouched
  shape,           // the underline, in the terminal's cursor colour
  shapeAndColour,  // the underline in the colour of the text under it
};

// From TERM (null when unset) and the colour depth: the Linux console, which
// has cursor sequences of its own, and Emacs's terminal, which knows neither
// sequence, keep their cursor; without colours the colour is left alone.
CursorStyle cursorStyleFor(const char* term, ColourDepth depth);

// DECSCUSR 3: a blinking underline.
inline constexpr std::string_view pcCursorShape = "\x1b[3 q";

// OSC 12 with the colour as X11 writes it, rgb:RR/GG/BB.
std::string cursorColour(const Rgb& colour);

// What gives back the style taken: DECSCUSR 0 (the terminal's own shape)
// and OSC 112 (its own cursor colour); nothing for the cursor as found.
std::string_view cursorGiveBack(CursorStyle style);

}  // namespace korveld::platform

// What the environment says of the terminal the display is drawn on: its
// colours, whether it takes the PC's cursor, and the multiplexer in between.
#pragma once

#include <string_view>

#include "platform/terminal/cursor_style.hpp"
#include "platform/terminal/sgr.hpp"

namespace korveld::platform {

struct TerminalTraits {
  ColourDepth colours = ColourDepth::sixteen;
  CursorStyle cursor = CursorStyle::asFound;
  // "tmux" or "screen" when the program runs inside one, whose status line
  // may take a row of the window; empty otherwise.
  std::string_view multiplexer;
};

// From TERM, COLORTERM, NO_COLOR, TMUX and STY.
TerminalTraits traitsFromEnvironment();

// From TMUX and STY (each null when unset).
std::string_view multiplexerFor(const char* tmux, const char* sty);

}  // namespace korveld::platform

// What the display needs of a window, worded once for every realisation
// that can be resized: for the line on standard error when a program cannot
// start, and for the notice shown instead of the screen while the window is
// too small. Each follows the program's name.
#pragma once

#include <string>
#include <string_view>

namespace korveld::platform {

// "needs 80x25 or more", from the display's size.
std::string displayNeed();
// The need and what was found: "needs 80x25 or more; this is 79x25". One
// row short inside a terminal multiplexer (named, "tmux"; empty for none),
// it says why the row may be missing: "this is 80x24 (tmux's status line
// takes a row)".
std::string tooSmall(int columns, int rows, std::string_view multiplexer = {});
// "<program> needs 80x25 or more; this is 79x25", cut to the window's width.
std::string sizeNotice(std::string_view program, int columns, int rows, std::string_view multiplexer = {});

}  // namespace korveld::platform

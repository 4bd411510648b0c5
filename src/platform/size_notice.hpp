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
// The need and what was found: "needs 80x25 or more; this is 79x25".
std::string tooSmall(int columns, int rows);
// "<program> needs 80x25 or more; this is 79x25", cut to the window's width.
std::string sizeNotice(std::string_view program, int columns, int rows);

}  // namespace korveld::platform

// The one line a display shows instead of the screen while its window is
// smaller than the screen, the same on every realisation that can be resized.
#pragma once

#include <string>

namespace korveld::platform {

// Cut to the window's width.
std::string sizeNotice(int columns, int rows);

}  // namespace korveld::platform

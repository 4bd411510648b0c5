// What the display needs of a terminal, worded once: for the line on
// standard error when a program cannot start, and for the notice on a
// terminal that has become too small while it runs. Each follows the
// program's name.
#pragma once

#include <string>

#include "platform/terminal/terminal_device.hpp"

namespace korveld::platform {

// "needs 80x25 or more", from the display's size.
std::string displayNeed();
// The need and what was found: "needs 80x25 or more; this is 79x25".
std::string tooSmall(TerminalSize size);

}  // namespace korveld::platform

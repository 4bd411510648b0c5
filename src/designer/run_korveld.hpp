// One whole run of korveld on a display, keyboard and host, whichever
// platform gives them: the console's screen and line input around the
// designer, from start-up to whichever end.
#pragma once

#include "console/program_end.hpp"
#include "platform/display.hpp"
#include "platform/host.hpp"
#include "platform/keyboard.hpp"

namespace korveld::designer {

console::ProgramEnd runKorveld(platform::Display& display, platform::Keyboard& keyboard, platform::Host& host);

}  // namespace korveld::designer

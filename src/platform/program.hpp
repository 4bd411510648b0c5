// What a realisation that runs the program as a process of its own needs to
// know of it, and what it hands the program to run on: the same for the
// terminal and the Windows console.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/display.hpp"
#include "platform/host.hpp"
#include "platform/keyboard.hpp"

namespace korveld::platform {

struct ProgramDescription {
  // Before the one line on standard error when there is no terminal or
  // console to use, and before the notice on a window that has become too
  // small.
  std::string_view name;
  // Obtained first; the host's reserveMemory answers from it. When it is
  // not there, or memory runs out later, `lackOfMemory` goes to standard
  // output and the exit status is 1.
  std::size_t workingMemory;
  std::string_view lackOfMemory;
};

struct ProgramParts {
  Display& display;
  Keyboard& keyboard;
  Host& host;
};

}  // namespace korveld::platform

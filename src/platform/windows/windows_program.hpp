// A program's whole life on a Windows console, the same for every program
// that draws there: working memory obtained before anything else, the
// console found without touching it, the program run, and the console given
// back on every end; a run that a control event ended ends with the status
// the system gives such a process.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/display.hpp"
#include "platform/host.hpp"
#include "platform/keyboard.hpp"

namespace korveld::platform {

struct WindowsProgram {
  // Before the one line on standard error when there is no console to use.
  std::string_view name;
  // Obtained first; the host's reserveMemory answers from it. When it is
  // not there, or memory runs out later, `lackOfMemory` goes to standard
  // output and the exit status is 1.
  std::size_t workingMemory;
  std::string_view lackOfMemory;
};

struct WindowsParts {
  Display& display;
  Keyboard& keyboard;
  Host& host;
};

// The run returns the exit status.
int runOnWindows(const WindowsProgram& program, const std::function<int(WindowsParts)>& run);

}  // namespace korveld::platform

// A program's whole life on the terminal, the same for every program that
// draws there: standard descriptors kept open, working memory obtained before
// anything else, the terminal checked without touching it, the program run,
// and the terminal given back on every end; a run that a signal ended ends
// the process by that signal.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/display.hpp"
#include "platform/host.hpp"
#include "platform/keyboard.hpp"

namespace korveld::platform {

struct TerminalProgram {
  // Before the one line on standard error when there is no terminal to use,
  // and before the notice on a terminal that has become too small.
  std::string_view name;
  // Obtained first; the host's reserveMemory answers from it. When
  // it is not there, or memory runs out later, `lackOfMemory` goes to
  // standard output and the exit status is 1.
  std::size_t workingMemory;
  std::string_view lackOfMemory;
};

struct TerminalParts {
  Display& display;
  Keyboard& keyboard;
  Host& host;
};

// The run returns the exit status.
int runOnTerminal(const TerminalProgram& program, const std::function<int(TerminalParts)>& run);

}  // namespace korveld::platform

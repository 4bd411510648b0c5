// A program's whole life on the terminal, the same for every program that
// draws there: standard descriptors kept open, working memory obtained before
// anything else, the terminal checked without touching it, the program run,
// and the terminal given back on every end; a run that a signal ended ends
// the process by that signal.
#pragma once

#include <functional>

#include "platform/program.hpp"

namespace korveld::platform {

// The run returns the exit status.
int runOnTerminal(const ProgramDescription& program, const std::function<int(ProgramParts)>& run);

}  // namespace korveld::platform

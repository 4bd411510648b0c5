// A program's whole life on a Windows console, the same for every program
// that draws there: working memory obtained before anything else, the
// console found without touching it, the program run, and the console given
// back on every end; a run that a control event ended ends with the status
// the system gives such a process.
#pragma once

#include <functional>

#include "platform/program.hpp"

namespace korveld::platform {

// The run returns the exit status.
int runOnWindows(const ProgramDescription& program, const std::function<int(ProgramParts)>& run);

}  // namespace korveld::platform

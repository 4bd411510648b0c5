// Whether the console closes when the program ends: it was made for the
// program alone, as when it was started from Explorer, and not for a shell
// that goes on using it.
#pragma once

namespace korveld::platform {

// The console's own list of its processes names only this one. Under wine
// the console of a Unix terminal names only its Windows processes, and the
// terminal and its shell outlive the program, so there it never closes.
bool consoleClosesWithProgram();

}  // namespace korveld::platform

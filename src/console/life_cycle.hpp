// Start-up, and the finishing of every end of a run: the orderly end, the
// run-time error report and the floating-point error.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "console/program_end.hpp"
#include "console/text_screen.hpp"
#include "platform/host.hpp"

namespace korveld::console {

inline constexpr std::size_t workingMemoryBytes = 32 * 1024;
// On standard output when the working memory is not there.
inline constexpr std::string_view notEnoughMemoryReport = "\nNot enough memory\n";

// The whole run: start-up, then the designer, which never returns; whichever
// way the run ends comes back here as the ProgramEnd. An ArithmeticFault
// raised anywhere in the run is the floating-point error: its report goes to
// standard output and the screen is left as it is.
ProgramEnd runProgram(TextScreen& screen, platform::Host& host, const std::function<void()>& designer);

}  // namespace korveld::console

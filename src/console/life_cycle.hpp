// Start-up, the orderly end and the early stops of a run.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "console/program_end.hpp"
#include "console/text_screen.hpp"

namespace korveld {

// Where a run-time error was raised: shown as two groups of four hex digits.
struct ErrorLocation {
  std::uint16_t segment;
  std::uint16_t offset;
};

inline constexpr std::size_t workingMemoryBytes = 32 * 1024;
// On standard output when the working memory is not there.
inline constexpr std::string_view notEnoughMemoryReport = "\nNot enough memory\n";

// The whole run: start-up, then the designer, which never returns; whichever
// way the run ends comes back here as the ProgramEnd. An ArithmeticFault
// raised anywhere in the run is the floating-point error: its report goes to
// standard output and the screen is left as it is.
ProgramEnd runProgram(TextScreen& screen, const std::function<void()>& designer);

void startProgram(TextScreen& screen);
[[noreturn]] void endProgram(TextScreen& screen, EndKind kind = EndKind::finished);
[[noreturn]] void runtimeError(TextScreen& screen, std::uint16_t number, ErrorLocation where);

}  // namespace korveld

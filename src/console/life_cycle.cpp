#include "console/life_cycle.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "number/arithmetic_fault.hpp"

namespace korveld::console {

namespace {

// Whatever the colour scheme.
constexpr std::uint8_t reportAttribute = platform::plainAttribute;

std::string hex4(std::uint16_t value) {
  std::array<char, 5> digits{};
  std::snprintf(digits.data(), digits.size(), "%04X", static_cast<unsigned>(value));
  return digits.data();
}

void startProgram(TextScreen& screen, platform::Host& host) {
  host.clearInterruptRequested();
  screen.resetScreen();
  screen.clearScreen();
  host.takeOverNotifications();
}

// At the cursor, with no line break before or after it. A Ctrl-C waiting
// while it is written ends the run as endProgram, the report cut short.
[[noreturn]] void reportRuntimeError(TextScreen& screen, const RuntimeError& error) {
  screen.attribute = reportAttribute;
  screen.printText("Run-time error #" + std::to_string(error.number) + " at address " + hex4(error.where.segment) +
                   ":" + hex4(error.where.offset));
  throw ProgramEnd{EndKind::runtimeError, 0};
}

[[noreturn]] void runDesigner(TextScreen& screen, platform::Host& host, const std::function<void()>& designer) {
  startProgram(screen, host);
  try {
    designer();
  } catch (const RuntimeError& error) {
    reportRuntimeError(screen, error);
  }
  endProgram();
}

// endProgram's steps, once the run has unwound to here.
void finishEnd(TextScreen& screen, platform::Host& host) {
  host.giveBackBreak();
  screen.setCursorVisible(true);
}

}  // namespace

ProgramEnd runProgram(TextScreen& screen, platform::Host& host, const std::function<void()>& designer) {
  if (!host.reserveMemory(workingMemoryBytes)) {
    host.writeStandardOutput(notEnoughMemoryReport);
    return {EndKind::notEnoughMemory, 1};
  }
  try {
    runDesigner(screen, host, designer);
  } catch (const ProgramEnd& end) {
    finishEnd(screen, host);
    return end;
  } catch (const number::ArithmeticFault&) {
    host.writeStandardOutput(" Floating point error.\n");
    return {EndKind::floatingPointError, 0};
  }
}

}  // namespace korveld::console

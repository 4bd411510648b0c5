#include "console/life_cycle.hpp"

#include <array>
#include <cstdio>
#include <string>

#include "number/arithmetic_fault.hpp"

namespace korveld {

namespace {

// Whatever the colour scheme.
constexpr std::uint8_t reportAttribute = platform::plainAttribute;

std::string hex4(std::uint16_t value) {
  std::array<char, 5> digits{};
  std::snprintf(digits.data(), digits.size(), "%04X", static_cast<unsigned>(value));
  return digits.data();
}

}  // namespace

void startProgram(TextScreen& screen) {
  screen.host().clearInterruptRequested();
  screen.resetScreen();
  screen.clearScreen();
  screen.host().takeOverNotifications();
}

void endProgram(TextScreen& screen, EndKind kind) {
  screen.host().giveBackBreak();
  screen.setCursorVisible(true);
  throw ProgramEnd{kind, 0};
}

void runtimeError(TextScreen& screen, std::uint16_t number, ErrorLocation where) {
  screen.attribute = reportAttribute;
  const std::string report =
      "Run-time error #" + std::to_string(number) + " at address " + hex4(where.segment) + ":" + hex4(where.offset);
  screen.printText(report);
  endProgram(screen, EndKind::runtimeError);
}

ProgramEnd runProgram(TextScreen& screen, const std::function<void()>& designer) {
  if (!screen.host().reserveMemory(workingMemoryBytes)) {
    screen.host().writeStandardOutput(notEnoughMemoryReport);
    return {EndKind::notEnoughMemory, 1};
  }
  try {
    startProgram(screen);
    designer();
    endProgram(screen);
  } catch (const ProgramEnd& end) {
    return end;
  } catch (const number::ArithmeticFault&) {
    screen.host().writeStandardOutput(" Floating point error.\n");
    return {EndKind::floatingPointError, 0};
  }
}

}  // namespace korveld

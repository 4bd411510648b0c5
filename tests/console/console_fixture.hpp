// A console wired to the in-memory display, a scripted keyboard and an
// in-memory host, as the unit tests drive it.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "console/life_cycle.hpp"
#include "console/line_input.hpp"
#include "console/text_screen.hpp"
#include "number/arithmetic.hpp"
#include "number/stored_number.hpp"
#include "doubles/memory_display.hpp"
#include "doubles/memory_host.hpp"
#include "doubles/scripted_keyboard.hpp"

namespace korveld::console {

using number::ArithmeticFault;
using number::Number;
using number::StoredNumber;
using platform::Colour;

// The attribute byte of a cell in these colours.
constexpr std::uint8_t colours(Colour foreground, Colour background = Colour::black, bool blink = false) {
  return platform::packAttribute({foreground, background, blink});
}

struct ConsoleFixture : ::testing::Test {
  platform::MemoryDisplay display;
  platform::ScriptedKeyboard keyboard;
  platform::MemoryHost host;
  TextScreen screen{display, keyboard};
  LineInput input{screen, keyboard, host};

  // Runs body as the designer would run, after start-up, and returns the end.
  ProgramEnd run(const std::function<void()>& body) { return runProgram(screen, host, body); }

  void moveTo(int row, int column) {
    screen.cursorRow = static_cast<std::uint8_t>(row);
    screen.cursorColumn = static_cast<std::uint8_t>(column);
  }

  std::string row(int r) const { return display.rowText(r); }
};

}  // namespace korveld::console

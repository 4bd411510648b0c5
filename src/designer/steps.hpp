// The steps every screen is made of, and the arithmetic and tests on the
// designer's variables.
#pragma once

#include <string_view>

#include "console/line_input.hpp"
#include "console/program_end.hpp"
#include "console/text_screen.hpp"
#include "number/arithmetic.hpp"
#include "number/stored_number.hpp"
#include "platform/display.hpp"

namespace korveld::designer {

using console::ErrorLocation;
using console::LineInput;
using console::TextScreen;
using number::Number;
using number::StoredNumber;

class Steps {
 public:
  Steps(TextScreen& screen, LineInput& input) : screen_(screen), input_(input) {}

  void clear() { screen_.clearScreen(); }
  void colours(platform::Colour foreground, platform::Colour background, platform::Colour border) {
    screen_.setColor(colourNumber(foreground), colourNumber(background), colourNumber(border));
  }
  void showLine(std::string_view text);
  void ask(std::string_view prompt, StoredNumber& variable);
  void showResult(std::string_view label, StoredNumber variable);
  [[noreturn]] void finish() { console::endProgram(); }

  // Division first looks at its divisor: +0 is run-time error 25, raised
  // where the division stands; -0 is an arithmetic fault.
  Number quotient(Number dividend, Number divisor, ErrorLocation where);

 private:
  static std::int16_t colourNumber(platform::Colour colour) { return static_cast<std::int16_t>(colour); }

  TextScreen& screen_;
  LineInput& input_;
};

// A variable equals a constant only when the widened bits are the same, so
// -0 is not 0.
inline bool equals(StoredNumber variable, Number constant) { return variable.widen() == constant; }
inline bool equals(StoredNumber variable, double constant) { return equals(variable, Number::fromDouble(constant)); }

inline Number product(StoredNumber a, StoredNumber b) { return multiply(a.widen(), b.widen()); }

}  // namespace korveld::designer

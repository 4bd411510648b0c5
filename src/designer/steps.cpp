/*
 * Text, prompts and results go out through the screen; a prompt gets no Enter, so typing follows
 * on its line.
 */
#include "designer/steps.hpp"

#include "console/control_codes.hpp"
#include "console/print_number.hpp"

namespace korveld::designer {

namespace {
constexpr std::uint16_t divisionByZero = 25;
}  // namespace

void Steps::showLine(std::string_view text) {
  screen_.printText(text);
  screen_.printChar(console::codes::enter);
}

void Steps::ask(std::string_view prompt, StoredNumber& variable) {
  screen_.printText(prompt);
  input_.inputNumber(variable);
}

void Steps::showResult(std::string_view label, StoredNumber variable) {
  screen_.printText(label);
  printNumber(screen_, variable.widen());
  screen_.printChar(console::codes::enter);
}

Number Steps::quotient(Number dividend, Number divisor, ErrorLocation where) {
  // Resistors of 8 and -8 sum to +0 and stop here; -0 differs in its bits and reaches divide,
  // which throws ArithmeticFault.
  if (divisor == Number{}) runtimeError(divisionByZero, where);
  return divide(dividend, divisor);
}

}  // namespace korveld::designer

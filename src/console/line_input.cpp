#include "console/line_input.hpp"

#include <string_view>

#include "console/control_codes.hpp"
#include "console/life_cycle.hpp"
#include "console/number_syntax.hpp"

namespace korveld {

namespace {

constexpr std::string_view redoMessage = "?REDO FROM START";

}  // namespace

std::uint8_t LineInput::readKey() {
  const auto key = screen_.keyboard().waitKey();
  if (!key || screen_.host().interruptRequested()) endProgram(screen_);
  return *key;
}

void LineInput::eraseLastCharacter() {
  --line_.length;
  screen_.cursorBack();
  screen_.putChar(codes::blank);
  screen_.cursorBack();
}

void LineInput::readLine() {
  const bool savedVisible = screen_.cursorVisible;
  screen_.setCursorVisible(true);
  line_.length = 0;
  line_.scanPosition = 0;
  for (std::uint8_t key = readKey(); key != codes::enter; key = readKey()) {
    if (key == codes::backspace) {
      if (line_.length > 0) eraseLastCharacter();
    } else if (key >= codes::blank && line_.length < InputLine::capacity) {
      line_.characters[line_.length++] = key;
      screen_.putChar(key);
    }
  }
  screen_.cursorVisible = savedVisible;
  screen_.updateCursor();
}

// The store happens before the leftover test, so an entry such as 4E38,5 ends
// the run rather than being asked again.
bool LineInput::acceptLine(StoredNumber& target) {
  const auto field = nextField(line_);
  if (!field) return false;
  const auto value = parseNumber(*field);
  if (!value) return false;
  target = StoredNumber::from(*value);
  return line_.scanPosition >= line_.length;
}

void LineInput::askAgain() {
  screen_.newLine();
  screen_.printText(redoMessage);
  screen_.newLine();
  readLine();
}

void LineInput::inputNumber(StoredNumber& target) {
  readLine();
  for (;;) {
    screen_.printChar(codes::enter);
    if (acceptLine(target)) return;
    askAgain();
  }
}

}  // namespace korveld

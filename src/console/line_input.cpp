/*
 * Edits a line key by key and repeats the prompt until acceptLine takes the line. inputNumber
 * drives readLine and askAgain, which refill the same line_, while the screen echoes the keys. An
 * interrupt or the end of input leaves through endProgram's exception.
 */
#include "console/line_input.hpp"

#include <string_view>

#include "console/accept_line.hpp"
#include "console/control_codes.hpp"
#include "console/program_end.hpp"

namespace korveld::console {

namespace {

constexpr std::string_view redoMessage = "?REDO FROM START";

}  // namespace

std::uint8_t LineInput::readKey() {
  const auto key = keyboard_.waitKey();
  if (!key || host_.interruptRequested()) endProgram();
  return *key;
}

// Needs a nonempty line, since the unsigned length would wrap below 0. Writing the blank moves the
// cursor on, hence the second step back.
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

void LineInput::askAgain() {
  screen_.newLine();
  screen_.printText(redoMessage);
  screen_.newLine();
  readLine();
}

void LineInput::inputNumber(number::StoredNumber& target) {
  // Runs before the leftover test, so "8,5" puts 8 in target even though the line is then asked
  // again.
  const auto store = [&target](number::Number value) { target = number::StoredNumber::from(value); };
  readLine();
  for (;;) {
    screen_.printChar(codes::enter);
    if (acceptLine(line_, store)) return;
    askAgain();
  }
}

}  // namespace korveld::console

// The keyboard side of the console: the line editor and the number entry that
// the designer asks with.
#pragma once

#include <cstdint>

#include "console/input_line.hpp"
#include "console/text_screen.hpp"
#include "number/stored_number.hpp"
#include "platform/host.hpp"
#include "platform/keyboard.hpp"

namespace korveld::console {

class LineInput {
 public:
  // The host only for its interrupt flag.
  LineInput(TextScreen& screen, platform::Keyboard& keyboard, const platform::Host& host)
      : screen_(screen), keyboard_(keyboard), host_(host) {}

  // Reads lines until one holds a well-formed number and stores it.
  void inputNumber(number::StoredNumber& target);
  // Edits one line at the cursor until Enter.
  void readLine();

  const InputLine& line() const { return line_; }

 private:
  std::uint8_t readKey();
  void eraseLastCharacter();
  void askAgain();

  TextScreen& screen_;
  platform::Keyboard& keyboard_;
  const platform::Host& host_;
  InputLine line_;
};

}  // namespace korveld::console

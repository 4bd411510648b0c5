// What the terminal's session needs of the display it draws with, so that
// the terminal's keys, signals and modes can go with another output.
#pragma once

#include <string_view>

#include "platform/native_display.hpp"

namespace korveld::platform {

class TerminalScreen : public NativeDisplay {
 public:
  using NativeDisplay::NativeDisplay;

  // The terminal is ours from now on: the display is live and drawn whole.
  virtual void begin() = 0;
  // Draws the whole display again, or a one-line notice while the terminal is
  // smaller than the display.
  virtual void redraw() = 0;
  // Before the program waits for a key: the terminal's cursor stands on the
  // logical cursor, or is hidden when the hidden position was placed last.
  virtual void showCursor() = 0;
  // While the terminal is the program's, text that bypasses the display but
  // goes to the same terminal: it starts at the logical cursor in the
  // terminal's own colours and wraps as ordinary output does, and the
  // terminal's cursor stays after it.
  virtual void writeText(std::string_view text) = 0;
  // The terminal as a shell expects it, the screen as it is, the cursor at
  // the logical cursor or after the text written last; at the end on a line
  // of its own. The display is no longer live.
  virtual void giveBack(bool atEnd) = 0;
};

}  // namespace korveld::platform

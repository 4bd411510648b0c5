// A terminal's modes as the program found them, and the raw mode it runs the
// terminal in: no echo, no line editing, Ctrl-C and the other control keys as
// plain codes, no output processing.
#pragma once

#include <termios.h>

#include <optional>

namespace korveld::platform {

class RawMode {
 public:
  explicit RawMode(int descriptor) : descriptor_(descriptor) {}

  // The first call keeps the modes as found; every call puts raw mode on.
  void enter();
  // The modes as found, once what was written has gone out.
  void leave();

 private:
  int descriptor_;
  std::optional<termios> found_;
};

}  // namespace korveld::platform

// A terminal's modes as the program found them, and the raw mode it runs the
// terminal in: no echo, no line editing, no output processing, and Ctrl-C and
// the other control keys as plain codes, or as signals on a terminal that the
// keys do not come from.
#pragma once

#include <termios.h>

#include <optional>

namespace korveld::platform {

// What Ctrl-C, Ctrl-Z and Ctrl-\ do in raw mode.
enum class ControlKeys {
  asCodes,    // keys like any other
  asSignals,  // SIGINT, SIGTSTP and SIGQUIT
};

class RawMode {
 public:
  explicit RawMode(int descriptor) : descriptor_(descriptor) {}

  // The first call keeps the modes as found; every call puts raw mode on.
  void enter(ControlKeys keys);
  // The modes as found, once what was written has gone out, or at once when
  // the output was given up.
  void leave(bool outputGivenUp);

 private:
  int descriptor_;
  std::optional<termios> found_;
};

}  // namespace korveld::platform

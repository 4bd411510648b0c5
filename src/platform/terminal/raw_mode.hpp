// A terminal's modes as the program found them, and the raw mode it runs the
// terminal in: no echo, no line editing, no output processing, and Ctrl-C and
// the other control keys as plain codes, or as signals on a terminal that the
// keys do not come from.
#pragma once

#include <termios.h>

#include <chrono>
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
  // From the background the kernel stops the job until it is continued in
  // the foreground; false when a signal that ends the run ended the wait.
  bool enter(ControlKeys keys);
  // The modes as found, once what was written has gone out or the time is up.
  void leave(std::optional<std::chrono::steady_clock::time_point> drainBy);
  // The modes as found, once entered; empty when they could not be read.
  const std::optional<termios>& found() const { return found_; }

 private:
  int descriptor_;
  std::optional<termios> found_;
  bool raw_ = false;
};

}  // namespace korveld::platform

#include "platform/raw_mode.hpp"

#include <cerrno>

namespace korveld::platform {

namespace {

constexpr tcflag_t inputOff = IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON;
constexpr tcflag_t outputOff = OPOST;
constexpr tcflag_t localOff = ECHO | ECHONL | ICANON | ISIG | IEXTEN;
constexpr tcflag_t controlOff = CSIZE | PARENB;
constexpr tcflag_t controlOn = CS8;

void apply(int descriptor, int when, const termios& modes) {
  // A terminal that hung up refuses; there is nothing left to set then.
  while (::tcsetattr(descriptor, when, &modes) != 0 && errno == EINTR) {
  }
}

}  // namespace

void RawMode::enter(ControlKeys keys) {
  if (!found_) {
    termios modes{};
    if (::tcgetattr(descriptor_, &modes) != 0) return;
    found_ = modes;
  }
  termios raw = *found_;
  raw.c_iflag &= ~inputOff;
  raw.c_oflag &= ~outputOff;
  raw.c_lflag &= ~localOff;
  raw.c_cflag &= ~controlOff;
  raw.c_cflag |= controlOn;
  if (keys == ControlKeys::asSignals) {
    // Output on its way stays when a key raises a signal: the display
    // takes it for drawn.
    raw.c_lflag |= ISIG | NOFLSH;
  }
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  apply(descriptor_, TCSANOW, raw);
}

void RawMode::leave(bool outputGivenUp) {
  if (found_) apply(descriptor_, outputGivenUp ? TCSANOW : TCSADRAIN, *found_);
}

}  // namespace korveld::platform

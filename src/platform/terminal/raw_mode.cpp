#include "platform/terminal/raw_mode.hpp"

#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>

#include "platform/terminal/signals.hpp"

namespace korveld::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr tcflag_t inputOff = IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON;
constexpr tcflag_t outputOff = OPOST;
constexpr tcflag_t localOff = ECHO | ECHONL | ICANON | ISIG | IEXTEN;
constexpr tcflag_t controlOff = CSIZE | PARENB;
constexpr tcflag_t controlOn = CS8;

// A terminal that hung up refuses; there is nothing left to set then. A
// signal that ends the run ends the attempt too: a stopped job goes on to
// act on it when a shell's kill sends SIGCONT after it.
bool apply(int descriptor, const termios& modes) {
  const signals::BackgroundStopAllowed untilInTheForeground;
  for (;;) {
    if (::tcsetattr(descriptor, TCSANOW, &modes) == 0) return true;
    if (errno != EINTR || signals::endingHasArrived()) return false;
  }
}

// What TCSADRAIN does, but with an end: a terminal that stopped taking
// output would keep it waiting for ever.
void awaitDrained(int descriptor, Clock::time_point deadline) {
  constexpr int pauseMilliseconds = 10;
  int queued = 0;
  while (::ioctl(descriptor, TIOCOUTQ, &queued) == 0 && queued > 0 && Clock::now() < deadline) {
    ::poll(nullptr, 0, pauseMilliseconds);
  }
}

}  // namespace

bool RawMode::enter(ControlKeys keys) {
  if (!found_) {
    termios modes{};
    if (::tcgetattr(descriptor_, &modes) != 0) return true;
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
  if (apply(descriptor_, raw)) raw_ = true;
  return !signals::endingHasArrived();
}

void RawMode::leave(std::optional<Clock::time_point> drainBy) {
  if (!raw_) return;
  if (drainBy) awaitDrained(descriptor_, *drainBy);
  while (::tcsetattr(descriptor_, TCSANOW, &*found_) != 0 && errno == EINTR) {
  }
  raw_ = false;
}

}  // namespace korveld::platform

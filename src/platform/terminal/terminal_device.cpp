#include "platform/terminal/terminal_device.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal/give_back_patience.hpp"
#include "platform/terminal/poll_timeout.hpp"
#include "platform/terminal/signals.hpp"
#include "platform/terminal/write_all.hpp"

namespace korveld::platform {

std::unique_ptr<TerminalDevice> TerminalDevice::open() {
  if (::isatty(STDOUT_FILENO) == 1) return std::make_unique<TerminalDevice>(STDOUT_FILENO, false);
  const int descriptor = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  return std::make_unique<TerminalDevice>(descriptor, true);
}

TerminalDevice::~TerminalDevice() {
  if (owned_) ::close(descriptor_);
}

bool TerminalDevice::isStandardOutput() const { return descriptor_ == STDOUT_FILENO; }

bool TerminalDevice::isSameTerminal(int descriptor) const {
  // Opened as /dev/tty (by this program, or by a shell for `</dev/tty`), a
  // descriptor has that device's number, not the terminal's; the controlling
  // terminal is known by this session's being its session instead.
  const pid_t session = ::getsid(0);
  const bool mineControls = ::tcgetsid(descriptor_) == session;
  const bool theirsControls = ::tcgetsid(descriptor) == session;
  if (mineControls || theirsControls) return mineControls && theirsControls;
  struct stat mine {};
  struct stat theirs {};
  return ::fstat(descriptor_, &mine) == 0 && ::fstat(descriptor, &theirs) == 0 && S_ISCHR(theirs.st_mode) &&
         mine.st_rdev == theirs.st_rdev;
}

TerminalSize TerminalDevice::size() const {
  winsize window{};
  if (::ioctl(descriptor_, TIOCGWINSZ, &window) != 0) return {0, 0};
  return {window.ws_row, window.ws_col};
}

void TerminalDevice::write(std::string_view bytes) {
  if (givenUp_ || dropped_) return;
  if (signals::endingHasArrived()) {
    dropDrawing();
    return;
  }
  const Written written = writeWhile(descriptor_, bytes, [this](std::string_view taken) {
    boundary_.feed(taken);
    return !signals::endingHasArrived();
  });
  if (written.refused) {
    refused(written.error);
    return;
  }
  const std::string_view rest = bytes.substr(written.count);
  if (!rest.empty()) {
    dropDrawing();
    writeInTime(rest.substr(0, boundary_.toFinish(rest)));
  }
}

void TerminalDevice::writeGiveBack(std::string_view bytes) {
  beginGiveBack();
  writeInTime(bytes);
}

std::optional<TerminalDevice::Clock::time_point> TerminalDevice::giveBackDeadline() const {
  if (givenUp_) return std::nullopt;
  return deadline_;
}

void TerminalDevice::resume() {
  deadline_.reset();
  dropped_ = false;
  givenUp_ = false;
}

void TerminalDevice::beginGiveBack() {
  if (!deadline_) deadline_ = Clock::now() + giveBackPatience;
}

void TerminalDevice::dropDrawing() {
  beginGiveBack();
  dropped_ = true;
}

// A byte at a time, each once the terminal polls writable: a terminal that
// takes any output takes one byte without blocking, so no write outlasts the
// deadline.
void TerminalDevice::writeInTime(std::string_view bytes) {
  while (!bytes.empty() && !givenUp_) {
    if (!writableInTime()) {
      givenUp_ = true;
      return;
    }
    const ssize_t written = ::write(descriptor_, bytes.data(), 1);
    if (written == 1) {
      boundary_.feed(bytes.substr(0, 1));
      bytes.remove_prefix(1);
    } else if (written == 0 || (errno != EINTR && errno != EAGAIN)) {
      refused(written < 0 ? errno : 0);
    }
  }
}

// A terminal that hung up refuses all output from then on.
void TerminalDevice::refused(int error) {
  givenUp_ = true;
  if (!writeError_) writeError_ = error;
}

bool TerminalDevice::writableInTime() {
  for (;;) {
    pollfd ready{descriptor_, POLLOUT, 0};
    const int count = ::poll(&ready, 1, millisecondsUntil(*deadline_));
    if (count > 0) return (ready.revents & POLLOUT) != 0;
    if (count == 0 || errno != EINTR) return false;
  }
}

}  // namespace korveld::platform

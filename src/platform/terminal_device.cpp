/*
 * Finds the terminal to draw on, compares other descriptors with it and writes to it until output
 * is given up. broken_ is the latch for that: write and giveUpUnlessWritableWithin set it, nothing
 * here clears it, and both do nothing once it is set.
 */
#include "platform/terminal_device.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signals.hpp"
#include "platform/write_all.hpp"

namespace korveld::platform {

std::unique_ptr<TerminalDevice> TerminalDevice::open() {
  if (::isatty(STDOUT_FILENO) == 1) return std::make_unique<TerminalDevice>(STDOUT_FILENO, false);
  // Fails when the process has no controlling terminal. O_CLOEXEC keeps the descriptor from
  // programs started by exec.
  const int descriptor = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  return std::make_unique<TerminalDevice>(descriptor, true);
}

TerminalDevice::~TerminalDevice() {
  if (owned_) ::close(descriptor_);
}

bool TerminalDevice::isStandardOutput() const { return descriptor_ == STDOUT_FILENO; }

// For a descriptor that is not the controlling terminal tcgetsid gives -1, which is never a
// session's number.
bool TerminalDevice::isSameTerminal(int descriptor) const {
  // Opened as /dev/tty, the device is the controlling terminal, whose number
  // fstat does not tell.
  if (owned_) return ::tcgetsid(descriptor) == ::getsid(0);
  struct stat mine {};
  struct stat theirs {};
  // st_rdev means something only for device files, hence the S_ISCHR test before the comparison.
  return ::fstat(descriptor_, &mine) == 0 && ::fstat(descriptor, &theirs) == 0 && S_ISCHR(theirs.st_mode) &&
         mine.st_rdev == theirs.st_rdev;
}

TerminalSize TerminalDevice::size() const {
  winsize window{};
  if (::ioctl(descriptor_, TIOCGWINSZ, &window) != 0) return {0, 0};
  return {window.ws_row, window.ws_col};
}

void TerminalDevice::write(std::string_view bytes) {
  if (!broken_) broken_ = !writeAll(descriptor_, bytes, signals::endingHasArrived);
}

void TerminalDevice::giveUpUnlessWritableWithin(std::chrono::milliseconds patience) {
  if (broken_) return;
  pollfd ready{descriptor_, POLLOUT, 0};
  int count = 0;
  while ((count = ::poll(&ready, 1, static_cast<int>(patience.count()))) < 0 && errno == EINTR) {
  }
  // A timeout gives 0 and an error -1; a hang-up can give 1 without POLLOUT, so the event is
  // checked too.
  broken_ = count != 1 || (ready.revents & POLLOUT) == 0;
}

}  // namespace korveld::platform

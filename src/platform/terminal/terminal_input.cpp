#include "platform/terminal/terminal_input.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace korveld::platform {

namespace {

constexpr int waitForever = -1;

// A terminal refuses a read from a process group other than its foreground
// one with EIO, SIGTTIN being blocked; a hung-up one has no foreground.
bool inTheBackground(int input) {
  const pid_t foreground = ::tcgetpgrp(input);
  return foreground > 0 && foreground != ::getpgrp();
}

}  // namespace

// Bytes already waiting belong to a sequence that has begun; only a look that
// finds none, once the wait has run out, takes the sequence as it stands, a
// key of its own before whatever comes after it.
void TerminalInput::readPending(PendingKeys& pending) {
  if (!readWaiting(pending)) pending.foundNone();
}

// Whether anything came.
bool TerminalInput::readWaiting(PendingKeys& pending) {
  pollfd input{input_, POLLIN, 0};
  int ready = 0;
  while ((ready = ::poll(&input, 1, 0)) < 0 && errno == EINTR) {
  }
  if (ready <= 0) return false;
  while (!readOnce(pending)) {
  }
  return true;
}

// False when interrupted before anything was read.
bool TerminalInput::readOnce(PendingKeys& pending) {
  std::array<char, 256> bytes{};
  const ssize_t count = ::read(input_, bytes.data(), bytes.size());
  if (count > 0) {
    pending.feed({bytes.data(), static_cast<std::size_t>(count)});
    return true;
  }
  const int error = errno;
  if (count < 0 && error == EINTR) return false;
  if (count < 0 && error == EIO && inTheBackground(input_) && stopForReadInTheBackground_()) return true;
  if (count < 0 && error == EAGAIN) return true;
  // Any other error ends the input as its end does (end of file, a hung-up
  // terminal's EIO), but is told: standard input that cannot be read at all
  // (open for writing only, as nohup leaves a terminal's) is no end.
  if (count < 0 && error != EIO) readError_ = error;
  pending.end();
  return true;
}

void TerminalInput::wait(PendingKeys& pending, std::array<int, 2> wake) {
  std::array<pollfd, 3> ready{{{input_, POLLIN, 0}, {wake[0], POLLIN, 0}, {wake[1], POLLIN, 0}}};
  const auto restWait = pending.restWait();
  const int timeout = restWait ? static_cast<int>(restWait->count()) : waitForever;
  // Interrupted or woken, the keyboard attends the signals before it waits again.
  ::poll(ready.data(), ready.size(), timeout);
}

}  // namespace korveld::platform

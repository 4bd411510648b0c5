#include "platform/terminal/terminal_keyboard.hpp"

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

std::optional<std::uint8_t> TerminalKeyboard::waitKey() {
  for (;;) {
    context_.attendSignals();
    if (!pending_.next()) {
      context_.beforeReadingForAKey();
      readPending();
    }
    if (const auto key = pending_.next()) {
      pending_.takeNext();
      return key;
    }
    if (pending_.ended()) return std::nullopt;
    context_.beforeBlocking();
    block();
  }
}

std::optional<std::uint8_t> TerminalKeyboard::peekKey() {
  context_.attendSignals();
  context_.beforeReading();
  if (!pending_.next()) readPending();
  return pending_.next();
}

void TerminalKeyboard::takeKey() { pending_.takeNext(); }

// One read at most: keys are read only while none wait, so the queue stays
// short however fast input comes. Bytes already waiting belong to a sequence
// that has begun; only a look that finds none, once the wait has run out,
// takes the sequence as it stands, a key of its own before whatever comes
// after it.
void TerminalKeyboard::readPending() {
  if (pending_.ended()) return;
  if (!readWaiting()) pending_.foundNone();
}

// Whether anything came.
bool TerminalKeyboard::readWaiting() {
  pollfd input{input_, POLLIN, 0};
  int ready = 0;
  while ((ready = ::poll(&input, 1, 0)) < 0 && errno == EINTR) {
  }
  if (ready <= 0) return false;
  while (!readOnce()) {
  }
  return true;
}

// False when interrupted before anything was read.
bool TerminalKeyboard::readOnce() {
  std::array<char, 256> bytes{};
  const ssize_t count = ::read(input_, bytes.data(), bytes.size());
  if (count > 0) {
    pending_.feed({bytes.data(), static_cast<std::size_t>(count)});
    return true;
  }
  const int error = errno;
  if (count < 0 && error == EINTR) return false;
  if (count < 0 && error == EIO && inTheBackground(input_) && context_.stopForReadInTheBackground()) return true;
  if (count < 0 && error == EAGAIN) return true;
  // Any other error ends the input as its end does (end of file, a hung-up
  // terminal's EIO), but is told: standard input that cannot be read at all
  // (open for writing only, as nohup leaves a terminal's) is no end.
  if (count < 0 && error != EIO) readError_ = error;
  pending_.end();
  return true;
}

void TerminalKeyboard::block() {
  const std::array<int, 2> wake = context_.wakeDescriptors();
  std::array<pollfd, 3> ready{{{input_, POLLIN, 0}, {wake[0], POLLIN, 0}, {wake[1], POLLIN, 0}}};
  const auto restWait = pending_.restWait();
  const int timeout = restWait ? static_cast<int>(restWait->count()) : waitForever;
  // Interrupted or woken, the caller looks at the signals before it waits again.
  ::poll(ready.data(), ready.size(), timeout);
}

}  // namespace korveld::platform

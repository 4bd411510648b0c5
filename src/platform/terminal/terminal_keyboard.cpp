#include "platform/terminal/terminal_keyboard.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal/poll_timeout.hpp"

namespace korveld::platform {

namespace {

using Clock = std::chrono::steady_clock;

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
    if (keys_.empty()) {
      context_.beforeReadingForAKey();
      readPending();
    }
    if (!keys_.empty()) {
      const std::uint8_t key = keys_.front();
      keys_.pop_front();
      return key;
    }
    if (ended_) return std::nullopt;
    context_.beforeBlocking();
    block();
  }
}

std::optional<std::uint8_t> TerminalKeyboard::peekKey() {
  context_.attendSignals();
  context_.beforeReading();
  if (keys_.empty()) readPending();
  if (keys_.empty()) return std::nullopt;
  return keys_.front();
}

void TerminalKeyboard::takeKey() {
  if (!keys_.empty()) keys_.pop_front();
}

// One read at most: keys are read only while none wait, so the queue stays
// short however fast input comes. Bytes already waiting belong to a sequence
// that has begun; only a look that finds none, once the wait has run out,
// takes the sequence as it stands, a key of its own before whatever comes
// after it.
void TerminalKeyboard::readPending() {
  if (ended_) return;
  if (readWaiting()) {
    restDeadline_.reset();
    return;
  }
  if (!decoder_.incomplete()) return;
  if (!restDeadline_) {
    restDeadline_ = Clock::now() + loneEscapeWait;
  } else if (Clock::now() >= *restDeadline_) {
    decoder_.finish(keys_);
    restDeadline_.reset();
  }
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
    decoder_.feed({bytes.data(), static_cast<std::size_t>(count)}, keys_);
    return true;
  }
  const int error = errno;
  if (count < 0 && error == EINTR) return false;
  if (count < 0 && error == EIO && inTheBackground(input_) && context_.stopForReadInTheBackground()) return true;
  // End of file, a hung-up terminal (EIO) or no standard input at all.
  if (count == 0 || error != EAGAIN) endInput();
  return true;
}

void TerminalKeyboard::block() {
  const std::array<int, 2> wake = context_.wakeDescriptors();
  std::array<pollfd, 3> ready{{{input_, POLLIN, 0}, {wake[0], POLLIN, 0}, {wake[1], POLLIN, 0}}};
  if (decoder_.incomplete() && !restDeadline_) restDeadline_ = Clock::now() + loneEscapeWait;
  const int timeout = decoder_.incomplete() ? millisecondsUntil(*restDeadline_) : waitForever;
  // Interrupted or woken, the caller looks at the signals before it waits again.
  ::poll(ready.data(), ready.size(), timeout);
}

void TerminalKeyboard::endInput() {
  ended_ = true;
  decoder_.finish(keys_);
}

}  // namespace korveld::platform

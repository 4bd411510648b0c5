#include "platform/terminal_keyboard.hpp"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace korveld::platform {

namespace {

constexpr int waitForever = -1;

int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

std::optional<std::uint8_t> TerminalKeyboard::waitKey() {
  for (;;) {
    context_.attendSignals();
    if (keys_.empty()) readPending();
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
// short however fast input comes. An Escape whose wait ran out is a key of
// its own before whatever comes after it.
void TerminalKeyboard::readPending() {
  if (decoder_.incomplete() && std::chrono::steady_clock::now() >= escapeDeadline_) decoder_.finish(keys_);
  if (ended_) return;
  pollfd input{input_, POLLIN, 0};
  int ready = 0;
  while ((ready = ::poll(&input, 1, 0)) < 0 && errno == EINTR) {
  }
  if (ready > 0) {
    while (!readOnce()) {
    }
  }
}

// False when interrupted before anything was read.
bool TerminalKeyboard::readOnce() {
  std::array<char, 256> bytes{};
  const ssize_t count = ::read(input_, bytes.data(), bytes.size());
  if (count > 0) {
    decoder_.feed({bytes.data(), static_cast<std::size_t>(count)}, keys_);
    if (decoder_.incomplete()) escapeDeadline_ = std::chrono::steady_clock::now() + loneEscapeWait;
    return true;
  }
  if (count < 0 && errno == EINTR) return false;
  // End of file, a hung-up terminal (EIO) or no standard input at all.
  if (count == 0 || errno != EAGAIN) endInput();
  return true;
}

void TerminalKeyboard::block() {
  std::array<pollfd, 2> ready{{{input_, POLLIN, 0}, {context_.wakeDescriptor(), POLLIN, 0}}};
  const int timeout = decoder_.incomplete() ? millisecondsUntil(escapeDeadline_) : waitForever;
  // Interrupted or woken, the caller looks at the signals before it waits again.
  ::poll(ready.data(), ready.size(), timeout);
}

void TerminalKeyboard::endInput() {
  ended_ = true;
  decoder_.finish(keys_);
}

}  // namespace korveld::platform

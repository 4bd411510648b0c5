#include "platform/native_session.hpp"

#include <string>
#include <utility>

#include "platform/notification_flags.hpp"

namespace korveld::platform {

NativeSession::NativeSession(NativeDisplay& display, KeyReader& keys, WorkingMemory memory)
    : display_(display), keys_(keys), memory_(std::move(memory)) {}

// As the help's write error is told: the system's words after the failure.
std::optional<std::string> NativeSession::failure() const {
  const auto told = [](std::string failure, const std::string& words) {
    return words.empty() ? failure : failure + ": " + words;
  };
  if (const auto words = writeFailure()) return told("write error", *words);
  if (const auto words = readFailure()) return told("cannot read the keyboard", *words);
  return std::nullopt;
}

void NativeSession::take() {
  if (state_ != State::untouched) return;
  state_ = State::running;
  takeScreen();
}

void NativeSession::restore() {
  if (state_ == State::running) giveBackScreen();
  state_ = State::givenBack;
}

// The memory was obtained before anything else could take it; asking for it
// later could only find less.
bool NativeSession::reserveMemory(std::size_t bytes) { return memory_.size() >= bytes; }

void NativeSession::takeOverNotifications() {
  take();
  notificationFlags::takeOver();
}

void NativeSession::giveBackBreak() { notificationFlags::giveBackBreak(); }

bool NativeSession::interruptRequested() const { return notificationFlags::interruptRequested(); }

void NativeSession::clearInterruptRequested() { notificationFlags::clearInterruptRequested(); }

void NativeSession::beforeReading() { take(); }

void NativeSession::beforeReadingForAKey() {
  take();
  display_.flush();
}

void NativeSession::readPending(PendingKeys& pending) { keys_.readPending(pending); }

}  // namespace korveld::platform

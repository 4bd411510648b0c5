#include "platform/native_session.hpp"

#include <utility>

#include "platform/notification_flags.hpp"

namespace korveld::platform {

NativeSession::NativeSession(NativeDisplay& display, KeyReader& keys, WorkingMemory memory)
    : display_(display), keys_(keys), memory_(std::move(memory)) {}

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

#include "platform/native_session.hpp"

#include <utility>

namespace korveld::platform {

NativeSession::NativeSession(NativeDisplay& display, WorkingMemory memory, const Notifications& notifications)
    : display_(display), memory_(std::move(memory)), notifications_(notifications) {}

// The memory was obtained before anything else could take it; asking for it
// later could only find less.
bool NativeSession::reserveMemory(std::size_t bytes) { return memory_.size() >= bytes; }

void NativeSession::takeOverNotifications() {
  take();
  notifications_.takeOver();
}

void NativeSession::giveBackBreak() { notifications_.giveBackBreak(); }

bool NativeSession::interruptRequested() const { return notifications_.interruptRequested(); }

void NativeSession::clearInterruptRequested() { notifications_.clearInterruptRequested(); }

void NativeSession::beforeReading() { take(); }

void NativeSession::beforeReadingForAKey() {
  take();
  display_.flush();
}

}  // namespace korveld::platform

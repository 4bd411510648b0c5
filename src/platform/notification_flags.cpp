/*
 * Three process-wide atomic flags decide whether a notification ends the run and remember a
 * requested interrupt until it is cleared.
 */
#include "platform/notification_flags.hpp"

#include <atomic>

namespace korveld::platform::notificationFlags {

namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

std::atomic<bool> interrupt{false};
std::atomic<bool> interruptTakenOver{false};
std::atomic<bool> breakTakenOver{false};

}  // namespace

void reset() {
  interrupt = false;
  interruptTakenOver = false;
  breakTakenOver = false;
}

bool endsTheRun(Notification notification) {
  switch (notification) {
    case Notification::interrupt:
      return !interruptTakenOver;
    case Notification::breakRequest:
      return !breakTakenOver;
    // No flag covers the others, so they reach the final true and end the run even after takeOver.
    case Notification::other:
      break;
  }
  return true;
}

void requestInterrupt() { interrupt = true; }

void takeOver() {
  interruptTakenOver = true;
  breakTakenOver = true;
}

// interruptTakenOver stays set, so an interrupt still does not end the run.
void giveBackBreak() { breakTakenOver = false; }

bool interruptRequested() { return interrupt; }

void clearInterruptRequested() { interrupt = false; }

}  // namespace korveld::platform::notificationFlags

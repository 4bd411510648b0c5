#include "platform/windows/control_events.hpp"

#include <atomic>

#include "platform/notification_flags.hpp"

namespace korveld::platform::controlEvents {

namespace {

// The system gives a closing console five seconds before it ends the process
// itself; the give-back takes a few milliseconds.
constexpr DWORD giveBackWait = 4000;

std::atomic<bool> ending{false};
HANDLE wake = nullptr;
HANDLE givenBack = nullptr;

using notificationFlags::Notification;

Notification notification(DWORD event) {
  if (event == CTRL_C_EVENT) return Notification::interrupt;
  return event == CTRL_BREAK_EVENT ? Notification::breakRequest : Notification::other;
}

BOOL WINAPI record(DWORD event) {
  if (!notificationFlags::endsTheRun(notification(event))) {
    notificationFlags::requestInterrupt();
    SetEvent(wake);
    return TRUE;
  }
  ending = true;
  SetEvent(wake);
  // The main thread ends the process once it has given the console back; a
  // closing console ends it when this returns.
  WaitForSingleObject(givenBack, giveBackWait);
  return TRUE;
}

}  // namespace

void install() {
  ending = false;
  notificationFlags::reset();
  if (wake == nullptr) wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (givenBack == nullptr) givenBack = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ResetEvent(givenBack);
  SetConsoleCtrlHandler(record, TRUE);
}

void uninstall() {
  SetConsoleCtrlHandler(record, FALSE);
  SetEvent(givenBack);
}

HANDLE wakeEvent() { return wake; }

bool endingArrived() { return ending; }
}  // namespace korveld::platform::controlEvents

#include "platform/windows/control_events.hpp"

#include <atomic>

namespace korveld::platform::controlEvents {

namespace {

// The system gives a closing console five seconds before it ends the process
// itself; the give-back takes a few milliseconds.
constexpr DWORD giveBackWait = 4000;

std::atomic<bool> ending{false};
std::atomic<bool> interrupt{false};
std::atomic<bool> interruptTakenOver{false};
std::atomic<bool> breakTakenOver{false};
HANDLE wake = nullptr;
HANDLE givenBack = nullptr;

bool endsTheRun(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return !interruptTakenOver;
    case CTRL_BREAK_EVENT:
      return !breakTakenOver;
    default:
      return true;
  }
}

BOOL WINAPI record(DWORD event) {
  if (!endsTheRun(event)) {
    interrupt = true;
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
  interrupt = false;
  interruptTakenOver = false;
  breakTakenOver = false;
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

void takeOver() {
  interruptTakenOver = true;
  breakTakenOver = true;
}

void giveBackBreak() { breakTakenOver = false; }

bool interruptRequested() { return interrupt; }

void clearInterruptRequested() { interrupt = false; }

}  // namespace korveld::platform::controlEvents

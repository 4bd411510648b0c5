#include "platform/windows/fault_give_back.hpp"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace korveld::platform::faultGiveBack {

namespace {

FoundConsole prepared;
// Off while `prepared` changes, so that a fault meanwhile finds nothing.
std::atomic<bool> armed{false};
bool installed = false;
LPTOP_LEVEL_EXCEPTION_FILTER earlierFilter = nullptr;
using SignalHandler = void (*)(int);
SignalHandler earlierAbort = SIG_DFL;

// At most once, whichever handler comes first.
void giveBack() {
  if (armed.exchange(false)) giveBackAsFound(prepared);
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* exception) {
  giveBack();
  return earlierFilter != nullptr ? earlierFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

// A handler may not raise the signal again, so the one installed before is
// called as it would have been. Then abort() goes on as it does without a
// handler: the runtime ends the process with status 3.
void onAbort(int signal) {
  giveBack();
  if (earlierAbort != SIG_DFL && earlierAbort != SIG_IGN && earlierAbort != SIG_ERR) earlierAbort(signal);
}

}  // namespace

void prepare(const FoundConsole& found) {
  armed = false;
  prepared = found;
  if (!installed) {
    installed = true;
    earlierFilter = SetUnhandledExceptionFilter(onUnhandledException);
    earlierAbort = std::signal(SIGABRT, onAbort);
  }
  armed = true;
}

void withdraw() { armed = false; }

}  // namespace korveld::platform::faultGiveBack

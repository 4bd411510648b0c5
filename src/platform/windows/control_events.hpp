// The console's control events while the program has the console: Ctrl-C,
// Ctrl-Break, the window closed, log-off and shutdown. The handler runs on a
// thread of its own; it only records what arrived and wakes the keyboard's
// wait, and the main thread does the work when it next looks. An event that
// ends the run holds the handler until the main thread has given the console
// back, since for a closing console the system ends the process as soon as
// the handler returns.
#pragma once

#include <windows.h>

namespace korveld::platform::controlEvents {

// Until takeOver, Ctrl-C and Ctrl-Break end the run like closing the window.
void install();
// The system's own handling again; a handler waiting for the give-back
// returns.
void uninstall();

// Signalled when something arrived.
HANDLE wakeEvent();
// Whether an event that ends the run arrived since install.
bool endingArrived();

}  // namespace korveld::platform::controlEvents

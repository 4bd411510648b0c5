// The signals the program answers while it has the terminal. The handlers only
// record what arrived and wake the keyboard's wait through a pipe; the main
// thread does the work when it next looks.
#pragma once

namespace korveld::platform {

// Thrown from the terminal keyboard's waitKey and peekKey when SIGTERM or
// SIGHUP arrived (or SIGINT or SIGQUIT while they still end the program).
struct TerminationSignal {
  int signal;
};

// Ends the process by the signal, with its default action, as the parent
// expects of a run that the signal ended; returns the conventional status
// 128 + signal should the signal not end it.
int endWithSignal(int signal);

namespace signals {

struct Arrivals {
  int ending = 0;  // the signal that ends the run, 0 for none
  bool stop = false;
  bool continued = false;
  bool resized = false;
};

// Until takeOverNotifications, SIGINT and SIGQUIT end the run like SIGTERM.
// SIGHUP, SIGINT and SIGQUIT stay ignored where they were ignored, and
// SIGPIPE is ignored.
void install();
// The dispositions as they were before install. Returns the signal that ends
// the run when one arrived since the last take (0 for none), so that the
// process still ends with it.
int uninstall();

// Readable when something arrived.
int wakeDescriptor();
// What arrived since the last call.
Arrivals take();
// Whether a signal that ends the run arrived since install, taken or not.
bool endingHasArrived();

// SIGINT now only sets the interrupt flag, and SIGQUIT does nothing.
void takeOverNotifications();
// SIGQUIT ends the run again.
void giveBackBreak();
bool interruptRequested();
void clearInterruptRequested();

// Stops the process as SIGTSTP does by default, and returns once it goes on.
void stopProcess();

}  // namespace signals
}  // namespace korveld::platform

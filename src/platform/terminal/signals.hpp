// The signals the program answers while it has the terminal. The handlers only
// record what arrived and wake the keyboard's wait through a pipe; the main
// thread does the work when it next looks. The stop signals SIGTSTP, SIGTTIN
// and SIGTTOU have no handler: they stay blocked, in the action they had, and
// wake the wait through a signalfd, so that the kernel itself carries out a
// stop once the terminal has been given back, or finds that a SIGCONT has
// cancelled it already. The program's own faults have a handler apart, which
// gives the terminal back itself (fault_give_back.hpp); sent by another
// process they end the run as well.
#pragma once

#include <signal.h>

#include <array>

namespace korveld::platform {

// Thrown from the terminal keyboard's waitKey and peekKey when a signal that
// ends the run arrived: any whose default action ends a process (see
// signal_tables.hpp), SIGINT and SIGQUIT only while they still end the program.
struct TerminationSignal {
  int signal;
};

// Ends the process by the signal, with its default action, as the parent
// expects of a run that the signal ended; returns the conventional status
// 128 + signal should the signal not end it. Other ending signals stay
// blocked after uninstall, so this one is the one the process ends by.
int endWithSignal(int signal);

namespace signals {

struct Arrivals {
  int ending = 0;  // the signal that ends the run, 0 for none
  bool stop = false;
  bool continued = false;
  bool resized = false;
};

// Until the host takes the notifications over (notification_flags.hpp),
// SIGINT and SIGQUIT end the run like SIGTERM.
// The ending signals and the stops stay ignored where they were ignored. A
// SIGPIPE that a write of the program's own raises only makes the write fail.
// Once a signal is ending the run the stop signals are ignored.
void install();
// The dispositions and the signal mask as they were before install; a stop
// still waiting is carried out now. Returns the signal that ends the run when
// one arrived since the last take (0 for none), so that the process still
// ends with it. Once one has arrived, the ending signals stay blocked.
int uninstall();

// One of them is readable when something arrived.
std::array<int, 2> wakeDescriptors();
// What arrived since the last call; a stop stays waiting until allowStop.
Arrivals take();
// Whether a signal that ends the run arrived since install, taken or not.
bool endingHasArrived();


// Lets the waiting stop happen: the process stops here unless a SIGCONT has
// cancelled the stop already, and returns once it goes on.
void allowStop();
// SIGTTIN to the process group, waiting as any stop does, as the kernel sends
// it for a read of the terminal from the background; false when it would not
// stop the process: ignored from the start, or once a signal is ending the run.
bool sendBackgroundReadStop();

// While one lives, SIGTTOU is let through, so that the kernel stops a job in
// the background that sets the terminal's modes, until it is brought to the
// foreground.
class BackgroundStopAllowed {
 public:
  BackgroundStopAllowed();
  ~BackgroundStopAllowed();
  BackgroundStopAllowed(const BackgroundStopAllowed&) = delete;
  BackgroundStopAllowed& operator=(const BackgroundStopAllowed&) = delete;

 private:
  sigset_t previous_{};
};

// While one lives, SIGTTOU is blocked, so that the terminal can be written
// and its modes set from the background too: giving the terminal back never
// waits for the foreground.
class TerminalStopsHeld {
 public:
  TerminalStopsHeld();
  ~TerminalStopsHeld();
  TerminalStopsHeld(const TerminalStopsHeld&) = delete;
  TerminalStopsHeld& operator=(const TerminalStopsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace signals
}  // namespace korveld::platform

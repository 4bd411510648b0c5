// The signals by what their default action does to a process, as far as the
// terminal is concerned: which of them the run answers by giving the terminal
// back before it ends the same way, and which it leaves alone.
#pragma once

#include <signal.h>

#include <array>

namespace korveld::platform::signals {

// Each ends a process by default: the run gives the terminal back first and
// then ends by it. So do the real-time signals SIGRTMIN to SIGRTMAX, whose
// numbers the C library fixes only when the program runs. SIGKILL ends it
// with nothing to be done.
inline constexpr std::array endingSignals = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM,
                                      SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPWR,  SIGIO,   SIGSTKFLT};

// Answered on the main thread without ending anything.
inline constexpr std::array notifyingSignals = {SIGCONT, SIGWINCH};

// The program's own faults, which mean that it is broken: the terminal is
// given back from the handler with what was prepared, and the fault then ends
// the process as it would have, through any handler there was before (a
// sanitizer's report). Sent from elsewhere (kill), they end the run like the
// ending signals. SIGFPE is here for the integer faults (a division by
// zero): no floating-point trap is enabled, for the program checks its
// floating-point arithmetic itself.
inline constexpr std::array faultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// Once a signal is ending the run these are ignored, so that nothing stops
// the process between the give-back and its end.
inline constexpr std::array stopSignals = {SIGTSTP, SIGTTIN, SIGTTOU};

}  // namespace korveld::platform::signals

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

// Once a signal is ending the run these are ignored, so that nothing stops
// the process between the give-back and its end.
inline constexpr std::array stopSignals = {SIGTSTP, SIGTTIN, SIGTTOU};

}  // namespace korveld::platform::signals

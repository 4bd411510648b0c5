#include "platform/terminal/signals.hpp"

#include <fcntl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <csignal>

#include "platform/notification_flags.hpp"
#include "platform/terminal/fault_give_back.hpp"
#include "platform/terminal/signal_tables.hpp"

namespace korveld::platform::signals {

namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "signal handlers may only touch lock-free atomics");

template <typename Each>
void forEachEnding(Each each) {
  for (int signal : endingSignals) each(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) each(signal);
}

template <typename Each>
void forEachAnswered(Each each) {
  forEachEnding(each);
  for (int signal : notifyingSignals) each(signal);
}

std::atomic<int> endingSignal{0};
std::atomic<bool> endingArrived{false};
std::atomic<bool> continued{false};
std::atomic<bool> resized{false};
std::atomic<bool> woken{false};
std::atomic<int> wakeWriter{-1};
int wakeReader = -1;
int stopReader = -1;
// The stop signals not ignored at the start: blocked, and watched through
// stopReader, so that none stops the process with the terminal raw, and
// none comes before an ending signal that arrived with it.
sigset_t watchedStops{};

// What each signal's action was before install, and whether install
// replaced it.
struct Previous {
  struct sigaction action;
  bool replaced;
};
std::array<Previous, NSIG> previous{};
sigset_t previousMask{};

Previous& previousOf(int signal) { return previous[static_cast<std::size_t>(signal)]; }

// The action there was, put back when install replaced it.
void giveBackAction(int signal) {
  if (previousOf(signal).replaced) ::sigaction(signal, &previousOf(signal).action, nullptr);
}

// A stack overflow leaves no stack for the fault's handler: it runs on this
// one unless the process has an alternate stack already (a sanitizer's).
alignas(std::max_align_t) std::array<std::byte, 32 * 1024> faultStack{};
bool faultStackOurs = false;

sigset_t only(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  return set;
}

sigset_t endingSet() {
  sigset_t set;
  sigemptyset(&set);
  forEachEnding([&set](int signal) { sigaddset(&set, signal); });
  return set;
}

void setAction(int signal, const struct sigaction& action) { ::sigaction(signal, &action, nullptr); }

bool ignored(const struct sigaction& action) { return action.sa_handler == SIG_IGN; }

struct sigaction byDefault() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  return action;
}

struct sigaction ignoring() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  return action;
}

// The first signal that ends the run is the one the process ends by. From
// then on a stop would leave the process stopped once the terminal is given
// back, and ending it would wait for a continue; ignoring the stops also
// discards any that are already pending, SIGTSTP blocked or not.
void end(int signal) {
  if (endingArrived.exchange(true)) return;
  endingSignal = signal;
  for (int stop : stopSignals) setAction(stop, ignoring());
}

bool endsTheRun(int signal) {
  using notificationFlags::Notification;
  if (signal == SIGCONT || signal == SIGWINCH) return false;
  if (signal == SIGINT) return notificationFlags::endsTheRun(Notification::interrupt);
  return notificationFlags::endsTheRun(signal == SIGQUIT ? Notification::breakRequest : Notification::other);
}

// A write to a pipe nobody reads raises SIGPIPE in the writer itself, as
// sent by it; the write then fails, and the program ends in order all the
// same. Only a SIGPIPE sent from elsewhere ends the run.
bool raisedByOwnWrite(int signal, const siginfo_t& info) {
  return signal == SIGPIPE && info.si_code == SI_USER && info.si_pid == ::getpid();
}

void record(int signal, siginfo_t* info, void*) {
  const int savedErrno = errno;
  if (info != nullptr && raisedByOwnWrite(signal, *info)) {
    errno = savedErrno;
    return;
  }
  if (endsTheRun(signal)) {
    end(signal);
  } else if (signal == SIGINT) {
    notificationFlags::requestInterrupt();
  } else if (signal == SIGCONT) {
    continued = true;
  } else if (signal == SIGWINCH) {
    resized = true;
  }
  woken = true;
  const char byte = 0;
  if (::write(wakeWriter, &byte, 1) < 0) {
    // The pipe is full: the keyboard is woken already.
  }
  errno = savedErrno;
}

// A handler there was before, called as the kernel would have called it:
// with its own mask blocked, the signal itself too unless SA_NODEFER says
// otherwise, and under SA_RESETHAND with the default action back first.
void callAsDelivered(int signal, const struct sigaction& action, siginfo_t* info, void* context) {
  if ((static_cast<unsigned>(action.sa_flags) & SA_RESETHAND) != 0) setAction(signal, byDefault());
  sigset_t outside;
  ::sigprocmask(SIG_BLOCK, nullptr, &outside);
  sigset_t during;
  sigorset(&during, &outside, &action.sa_mask);
  if ((action.sa_flags & SA_NODEFER) != 0) {
    sigdelset(&during, signal);
  } else {
    sigaddset(&during, signal);
  }
  ::sigprocmask(SIG_SETMASK, &during, nullptr);
  if ((action.sa_flags & SA_SIGINFO) != 0) {
    action.sa_sigaction(signal, info, context);
  } else {
    action.sa_handler(signal);
  }
  ::sigprocmask(SIG_SETMASK, &outside, nullptr);
}

// Sent by another process, a fault's signal says nothing about the program:
// it ends the run like any ending signal. One the kernel raised, or the
// program itself (abort), is a fault.
bool sentFromElsewhere(const siginfo_t& info) { return info.si_code <= 0 && info.si_pid != ::getpid(); }

void onFault(int signal, siginfo_t* info, void* context) {
  if (info != nullptr && sentFromElsewhere(*info)) {
    record(signal, info, context);
    return;
  }
  const int savedErrno = errno;
  const struct sigaction& before = previousOf(signal).action;
  // A fault in what follows goes straight to the action there was before.
  setAction(signal, before);
  fault_give_back::giveBack();
  errno = savedErrno;
  if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_DFL) {
    // In its default action again, the signal ends the process as soon as
    // this handler returns, where the fault left it.
    ::raise(signal);
    return;
  }
  callAsDelivered(signal, before, info, context);
}

// The stops wait while a handler runs, so that one that follows an ending
// signal finds itself ignored.
struct sigaction recording() {
  struct sigaction action {};
  action.sa_sigaction = record;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  forEachAnswered([&action](int signal) { sigaddset(&action.sa_mask, signal); });
  for (int stop : stopSignals) sigaddset(&action.sa_mask, stop);
  return action;
}

// On the alternate stack; the stops wait as they do for recording, SIGTTOU
// among them, so that the modes can be set from the background too.
struct sigaction faulting() {
  struct sigaction action = recording();
  action.sa_sigaction = onFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  return action;
}

void useFaultStack() {
  stack_t current{};
  faultStackOurs = ::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0;
  if (!faultStackOurs) return;
  stack_t ours{};
  ours.ss_sp = faultStack.data();
  ours.ss_size = faultStack.size();
  faultStackOurs = ::sigaltstack(&ours, nullptr) == 0;
}

void leaveFaultStack() {
  if (!faultStackOurs) return;
  stack_t none{};
  none.ss_flags = SS_DISABLE;
  ::sigaltstack(&none, nullptr);
  faultStackOurs = false;
}

bool stopPending() {
  sigset_t pending;
  sigemptyset(&pending);
  if (::sigpending(&pending) != 0) return false;
  for (int stop : stopSignals) {
    if (sigismember(&watchedStops, stop) == 1 && sigismember(&pending, stop) == 1) return true;
  }
  return false;
}

void closeIfOpen(int& descriptor) {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
}

}  // namespace

void install() {
  endingSignal = 0;
  endingArrived = false;
  continued = false;
  resized = false;
  woken = false;
  notificationFlags::reset();
  std::array<int, 2> pipe{-1, -1};
  if (::pipe2(pipe.data(), O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeReader = pipe[0];
    wakeWriter = pipe[1];
  }
  // An ending signal ignored by whoever started the program (nohup, a job
  // in the background) would not end it, and stays ignored.
  const auto replace = [](int signal, const struct sigaction& action) {
    Previous& before = previousOf(signal);
    ::sigaction(signal, nullptr, &before.action);
    before.replaced = !(endsTheRun(signal) && ignored(before.action));
    if (before.replaced) setAction(signal, action);
  };
  const struct sigaction recordingAction = recording();
  forEachAnswered([&](int signal) { replace(signal, recordingAction); });
  useFaultStack();
  const struct sigaction faultAction = faulting();
  for (int signal : faultSignals) replace(signal, faultAction);

  ::sigprocmask(SIG_BLOCK, nullptr, &previousMask);
  sigemptyset(&watchedStops);
  for (int stop : stopSignals) {
    struct sigaction found {};
    ::sigaction(stop, nullptr, &found);
    if (!ignored(found)) sigaddset(&watchedStops, stop);
  }
  ::sigprocmask(SIG_BLOCK, &watchedStops, nullptr);
  stopReader = ::signalfd(-1, &watchedStops, SFD_NONBLOCK | SFD_CLOEXEC);
}

int uninstall() {
  // After the first ending signal any other waits, in its default action
  // again, so that it is the first one the process ends by.
  const sigset_t later = endingSet();
  if (endingArrived) ::sigprocmask(SIG_BLOCK, &later, nullptr);
  forEachAnswered(giveBackAction);
  for (int signal : faultSignals) giveBackAction(signal);
  leaveFaultStack();
  closeIfOpen(wakeReader);
  const int writer = wakeWriter.exchange(-1);
  if (writer >= 0) ::close(writer);
  closeIfOpen(stopReader);
  sigemptyset(&watchedStops);
  sigset_t mask = previousMask;
  if (endingArrived) sigorset(&mask, &previousMask, &later);
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  return endingSignal.exchange(0);
}

std::array<int, 2> wakeDescriptors() { return {wakeReader, stopReader}; }

Arrivals take() {
  if (woken.exchange(false)) {
    std::array<char, 64> drained{};
    while (wakeReader >= 0 && ::read(wakeReader, drained.data(), drained.size()) > 0) {
    }
  }
  Arrivals arrivals;
  arrivals.ending = endingSignal.exchange(0);
  arrivals.stop = stopPending();
  arrivals.continued = continued.exchange(false);
  arrivals.resized = resized.exchange(false);
  return arrivals;
}

bool endingHasArrived() { return endingArrived; }

void allowStop() {
  ::sigprocmask(SIG_UNBLOCK, &watchedStops, nullptr);
  ::sigprocmask(SIG_BLOCK, &watchedStops, nullptr);
}

bool sendBackgroundReadStop() {
  if (endingArrived || sigismember(&watchedStops, SIGTTIN) != 1) return false;
  return ::kill(0, SIGTTIN) == 0;
}

BackgroundStopAllowed::BackgroundStopAllowed() {
  const sigset_t stops = only(SIGTTOU);
  ::sigprocmask(SIG_UNBLOCK, &stops, &previous_);
}

BackgroundStopAllowed::~BackgroundStopAllowed() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

TerminalStopsHeld::TerminalStopsHeld() {
  const sigset_t stops = only(SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &stops, &previous_);
}

TerminalStopsHeld::~TerminalStopsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace korveld::platform::signals

namespace korveld::platform {

int endWithSignal(int signal) {
  signals::setAction(signal, signals::byDefault());
  const sigset_t unblocked = signals::only(signal);
  ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  std::raise(signal);
  return 128 + signal;
}

}  // namespace korveld::platform

#include "platform/terminal/signals.hpp"

#include <fcntl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace korveld::platform::signals {

namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "signal handlers may only touch lock-free atomics");

constexpr std::array<int, 6> answered = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCONT, SIGWINCH};

// Ignored by whoever started the program (nohup, a job in the background),
// these stay ignored.
bool staysIgnored(int signal) { return signal == SIGHUP || signal == SIGINT || signal == SIGQUIT; }

std::atomic<int> ending{0};
std::atomic<bool> endingArrived{false};
std::atomic<bool> continued{false};
std::atomic<bool> resized{false};
std::atomic<bool> woken{false};
std::atomic<bool> interrupt{false};
std::atomic<bool> interruptTakenOver{false};
std::atomic<bool> breakTakenOver{false};
std::atomic<int> wakeWriter{-1};
int wakeReader = -1;
int stopReader = -1;
bool stopsBlocked = false;

std::array<struct sigaction, answered.size()> previous{};
std::array<bool, answered.size()> recorded{};
struct sigaction previousPipe {};
sigset_t previousMask{};

sigset_t only(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  return set;
}

void end(int signal) {
  int none = 0;
  ending.compare_exchange_strong(none, signal);
  endingArrived = true;
}

bool endsTheRun(int signal) {
  switch (signal) {
    case SIGINT:
      return !interruptTakenOver;
    case SIGQUIT:
      return !breakTakenOver;
    case SIGTERM:
    case SIGHUP:
      return true;
    default:
      return false;
  }
}

void record(int signal) {
  const int savedErrno = errno;
  if (endsTheRun(signal)) {
    end(signal);
  } else if (signal == SIGINT) {
    interrupt = true;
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

struct sigaction recording() {
  struct sigaction action {};
  action.sa_handler = record;
  sigemptyset(&action.sa_mask);
  for (int signal : answered) sigaddset(&action.sa_mask, signal);
  return action;
}

void setAction(int signal, const struct sigaction& action) { ::sigaction(signal, &action, nullptr); }

bool ignored(const struct sigaction& action) { return action.sa_handler == SIG_IGN; }

bool stopPending() {
  sigset_t pending;
  sigemptyset(&pending);
  return stopsBlocked && ::sigpending(&pending) == 0 && sigismember(&pending, SIGTSTP) == 1;
}

void closeIfOpen(int& descriptor) {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
}

}  // namespace

void install() {
  ending = 0;
  endingArrived = false;
  continued = false;
  resized = false;
  woken = false;
  interrupt = false;
  interruptTakenOver = false;
  breakTakenOver = false;
  std::array<int, 2> pipe{-1, -1};
  if (::pipe2(pipe.data(), O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeReader = pipe[0];
    wakeWriter = pipe[1];
  }
  const struct sigaction action = recording();
  for (std::size_t i = 0; i < answered.size(); ++i) {
    ::sigaction(answered[i], nullptr, &previous[i]);
    recorded[i] = !(staysIgnored(answered[i]) && ignored(previous[i]));
    if (recorded[i]) setAction(answered[i], action);
  }
  // A write to a pipe that nobody reads fails instead, so that the program
  // still ends in order and gives the terminal back.
  struct sigaction ignoring {};
  ignoring.sa_handler = SIG_IGN;
  sigemptyset(&ignoring.sa_mask);
  ::sigaction(SIGPIPE, &ignoring, &previousPipe);

  ::sigprocmask(SIG_BLOCK, nullptr, &previousMask);
  struct sigaction stop {};
  ::sigaction(SIGTSTP, nullptr, &stop);
  stopsBlocked = !ignored(stop);
  if (stopsBlocked) {
    const sigset_t stops = only(SIGTSTP);
    ::sigprocmask(SIG_BLOCK, &stops, nullptr);
    stopReader = ::signalfd(-1, &stops, SFD_NONBLOCK | SFD_CLOEXEC);
  }
}

int uninstall() {
  for (std::size_t i = 0; i < answered.size(); ++i) {
    if (recorded[i]) setAction(answered[i], previous[i]);
  }
  setAction(SIGPIPE, previousPipe);
  closeIfOpen(wakeReader);
  const int writer = wakeWriter.exchange(-1);
  if (writer >= 0) ::close(writer);
  closeIfOpen(stopReader);
  stopsBlocked = false;
  ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  return ending.exchange(0);
}

std::array<int, 2> wakeDescriptors() { return {wakeReader, stopReader}; }

Arrivals take() {
  if (woken.exchange(false)) {
    std::array<char, 64> drained{};
    while (wakeReader >= 0 && ::read(wakeReader, drained.data(), drained.size()) > 0) {
    }
  }
  Arrivals arrivals;
  arrivals.ending = ending.exchange(0);
  arrivals.stop = stopPending();
  arrivals.continued = continued.exchange(false);
  arrivals.resized = resized.exchange(false);
  return arrivals;
}

void takeOverNotifications() {
  interruptTakenOver = true;
  breakTakenOver = true;
}

void giveBackBreak() { breakTakenOver = false; }

bool endingHasArrived() { return endingArrived; }

bool interruptRequested() { return interrupt; }

void clearInterruptRequested() { interrupt = false; }

void allowStop() {
  if (!stopsBlocked) return;
  const sigset_t stops = only(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stops, nullptr);
  ::sigprocmask(SIG_BLOCK, &stops, nullptr);
}

TerminalStopsHeld::TerminalStopsHeld() {
  const sigset_t stops = only(SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &stops, &previous_);
}

TerminalStopsHeld::~TerminalStopsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace korveld::platform::signals

namespace korveld::platform {

int endWithSignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  return 128 + signal;
}

}  // namespace korveld::platform

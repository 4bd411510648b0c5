/*
 * Handlers store what arrived in lock-free atomics and write a byte to a pipe; take, called
 * outside them, empties the pipe and swaps its flags back to clear. install must come first, since
 * it makes the pipe and saves the dispositions that uninstall puts back. An ending signal is also
 * noted in endingArrived, which take leaves set, while the interrupt flag is read and cleared
 * through functions of its own.
 */
#include "platform/signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace korveld::platform::signals {

namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "signal handlers may only touch lock-free atomics");

constexpr std::array<int, 7> answered = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};

// Ignored by whoever started the program (nohup, a job in the background),
// these stay ignored.
bool staysIgnored(int signal) { return signal == SIGHUP || signal == SIGINT || signal == SIGQUIT; }

std::atomic<int> ending{0};
std::atomic<bool> endingArrived{false};
std::atomic<bool> stopped{false};
std::atomic<bool> continued{false};
std::atomic<bool> resized{false};
std::atomic<bool> interrupt{false};
std::atomic<bool> interruptTakenOver{false};
std::atomic<bool> breakTakenOver{false};
std::atomic<int> wakeWriter{-1};
int wakeReader = -1;

std::array<struct sigaction, answered.size()> previous{};
struct sigaction previousPipe {};

// The first ending signal is kept until it is taken: SIGTERM after SIGHUP leaves SIGHUP in place.
void end(int signal) {
  int none = 0;
  ending.compare_exchange_strong(none, signal);
  endingArrived = true;
}

void record(int signal) {
  // The write below may change errno, which the interrupted code may be about to read.
  const int savedErrno = errno;
  switch (signal) {
    case SIGINT:
      if (interruptTakenOver) {
        interrupt = true;
      } else {
        end(signal);
      }
      break;
    case SIGQUIT:
      if (!breakTakenOver) end(signal);
      break;
    case SIGTSTP:
      stopped = true;
      break;
    case SIGCONT:
      continued = true;
      break;
    case SIGWINCH:
      resized = true;
      break;
    default:
      end(signal);
  }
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
  // Keeps the other answered signals from interrupting the handler.
  for (int signal : answered) sigaddset(&action.sa_mask, signal);
  return action;
}

void setAction(int signal, const struct sigaction& action) { ::sigaction(signal, &action, nullptr); }

bool ignored(const struct sigaction& action) { return action.sa_handler == SIG_IGN; }

}  // namespace

void install() {
  ending = 0;
  endingArrived = false;
  stopped = false;
  continued = false;
  resized = false;
  interrupt = false;
  interruptTakenOver = false;
  breakTakenOver = false;
  std::array<int, 2> pipe{-1, -1};
  // Non-blocking, so that a full pipe cannot hang the handler and take can read until nothing is
  // left. Without a pipe, signals are still recorded.
  if (::pipe2(pipe.data(), O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeReader = pipe[0];
    wakeWriter = pipe[1];
  }
  const struct sigaction action = recording();
  for (std::size_t i = 0; i < answered.size(); ++i) {
    ::sigaction(answered[i], nullptr, &previous[i]);
    if (!(staysIgnored(answered[i]) && ignored(previous[i]))) setAction(answered[i], action);
  }
  // A write to a pipe that nobody reads fails instead, so that the program
  // still ends in order and gives the terminal back.
  struct sigaction ignoring {};
  ignoring.sa_handler = SIG_IGN;
  sigemptyset(&ignoring.sa_mask);
  ::sigaction(SIGPIPE, &ignoring, &previousPipe);
}

int uninstall() {
  // The handlers go before the pipe is closed, so that none writes to a descriptor already closed
  // or reused.
  for (std::size_t i = 0; i < answered.size(); ++i) setAction(answered[i], previous[i]);
  setAction(SIGPIPE, previousPipe);
  if (wakeReader >= 0) ::close(wakeReader);
  if (wakeWriter >= 0) ::close(wakeWriter);
  wakeReader = -1;
  wakeWriter = -1;
  return ending.exchange(0);
}

int wakeDescriptor() { return wakeReader; }

Arrivals take() {
  // Emptied before the flags are read: a signal in between leaves its byte behind and wakes the
  // next wait. The other way round, the byte could be lost with its flag still set.
  std::array<char, 64> drained{};
  while (wakeReader >= 0 && ::read(wakeReader, drained.data(), drained.size()) > 0) {
  }
  Arrivals arrivals;
  arrivals.ending = ending.exchange(0);
  arrivals.stop = stopped.exchange(false);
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

// The recording handler would only set a flag, so the default action is put in for the raise and
// the handler put back once the process goes on.
void stopProcess() {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  setAction(SIGTSTP, byDefault);
  std::raise(SIGTSTP);
  setAction(SIGTSTP, recording());
}

}  // namespace korveld::platform::signals

namespace korveld::platform {

int endWithSignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  // Reached only when the raise did not end the process; SIGTERM, 15, gives 143.
  return 128 + signal;
}

}  // namespace korveld::platform

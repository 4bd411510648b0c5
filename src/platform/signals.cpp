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

std::atomic<int> ending{0};
std::atomic<bool> stopped{false};
std::atomic<bool> continued{false};
std::atomic<bool> resized{false};
std::atomic<bool> interrupt{false};
std::atomic<bool> interruptTakenOver{false};
std::atomic<bool> breakTakenOver{false};
std::atomic<int> wakeWriter{-1};
int wakeReader = -1;

std::array<struct sigaction, answered.size()> previous{};

void end(int signal) {
  int none = 0;
  ending.compare_exchange_strong(none, signal);
}

void record(int signal) {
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
  for (int signal : answered) sigaddset(&action.sa_mask, signal);
  return action;
}

void setAction(int signal, const struct sigaction& action) { ::sigaction(signal, &action, nullptr); }

}  // namespace

void install() {
  ending = 0;
  stopped = false;
  continued = false;
  resized = false;
  interrupt = false;
  interruptTakenOver = false;
  breakTakenOver = false;
  std::array<int, 2> pipe{-1, -1};
  if (::pipe2(pipe.data(), O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeReader = pipe[0];
    wakeWriter = pipe[1];
  }
  const struct sigaction action = recording();
  for (std::size_t i = 0; i < answered.size(); ++i) ::sigaction(answered[i], &action, &previous[i]);
}

void uninstall() {
  for (std::size_t i = 0; i < answered.size(); ++i) setAction(answered[i], previous[i]);
  if (wakeReader >= 0) ::close(wakeReader);
  if (wakeWriter >= 0) ::close(wakeWriter);
  wakeReader = -1;
  wakeWriter = -1;
}

int wakeDescriptor() { return wakeReader; }

Arrivals take() {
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

bool interruptRequested() { return interrupt; }

void clearInterruptRequested() { interrupt = false; }

void stopProcess() {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  setAction(SIGTSTP, byDefault);
  std::raise(SIGTSTP);
  setAction(SIGTSTP, recording());
}

}  // namespace korveld::platform::signals

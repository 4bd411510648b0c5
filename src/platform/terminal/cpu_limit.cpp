#include "platform/terminal/cpu_limit.hpp"

#include <signal.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>

namespace korveld::platform {

namespace {

// The processor time the give-back may use after the warning: far more than
// it needs, even on a slow machine. The limit is counted in whole seconds, so
// lowering the soft limit would leave `ulimit -t 1` no time at all; a timer on
// the process's own clock can warn within the last second.
constexpr std::chrono::milliseconds giveBackTime{250};

timespec warningTime(rlim_t hardSeconds) {
  const auto warning = std::chrono::seconds(hardSeconds) - giveBackTime;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(warning);
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(warning - seconds);
  return {static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
}

}  // namespace

void warnBeforeTheProcessorLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_CPU, &limit) != 0 || limit.rlim_max == RLIM_INFINITY || limit.rlim_max == 0) return;
  sigevent warning{};
  warning.sigev_notify = SIGEV_SIGNAL;
  warning.sigev_signo = SIGXCPU;
  timer_t timer{};
  if (::timer_create(CLOCK_PROCESS_CPUTIME_ID, &warning, &timer) != 0) return;
  // The clock counts all the process has used, as the limit does.
  const itimerspec when{{0, 0}, warningTime(limit.rlim_max)};
  ::timer_settime(timer, TIMER_ABSTIME, &when, nullptr);
}

}  // namespace korveld::platform

// A deadline as the timeout that poll takes.
#pragma once

#include <chrono>

#include "platform/deadline.hpp"

namespace korveld::platform {

// Rounded up, so that a wait never wakes before its deadline; 0 once it has
// passed.
inline int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  return static_cast<int>(timeUntil(deadline).count());
}

}  // namespace korveld::platform

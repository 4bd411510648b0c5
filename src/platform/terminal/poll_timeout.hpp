// A deadline as the timeout that poll takes.
#pragma once

#include <chrono>

namespace korveld::platform {

// Rounded up, so that a wait never wakes before its deadline; 0 once it has
// passed.
inline int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace korveld::platform

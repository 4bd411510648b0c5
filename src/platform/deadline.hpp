// A deadline as the time a wait may still last.
#pragma once

#include <chrono>

namespace korveld::platform {

// Rounded up, so that a wait never wakes before its deadline; 0 once it has
// passed.
inline std::chrono::milliseconds timeUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() < 0 ? std::chrono::milliseconds(0) : left;
}

}  // namespace korveld::platform

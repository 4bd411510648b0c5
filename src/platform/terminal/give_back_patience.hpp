// How long a give-back waits for a terminal that takes no output (a frozen
// connection) before it gives the output up: the orderly give-back and the
// one after a fault alike.
#pragma once

#include <chrono>

namespace korveld::platform {

inline constexpr std::chrono::milliseconds giveBackPatience{1000};

}  // namespace korveld::platform

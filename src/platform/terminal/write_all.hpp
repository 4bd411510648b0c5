// Writing to a file descriptor that signals may interrupt.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace korveld::platform {

struct Written {
  std::size_t count;  // of the bytes, from the first
  bool refused;       // the file takes no more
  int error;          // why, as errno says it; 0 when the file took nothing without a reason
};

// Goes on after interruptions and partial writes until every byte is
// written, the file takes no more (a terminal that hung up, a pipe nobody
// reads, a closed descriptor), or goOn says to stop. goOn is asked after
// every attempt, one that a signal cut short included, with what it took
// (perhaps nothing), so that it can look at what the signal brought.
Written writeWhile(int descriptor, std::string_view bytes, const std::function<bool(std::string_view taken)>& goOn);

// Every byte, or false once the file takes no more.
bool writeAll(int descriptor, std::string_view bytes);

}  // namespace korveld::platform

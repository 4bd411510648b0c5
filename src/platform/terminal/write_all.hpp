// Writing to a file descriptor that signals may interrupt.
#pragma once

#include <string_view>

namespace korveld::platform {

// Goes on after interruptions and partial writes; false once the file takes
// no more (a terminal that hung up, a pipe nobody reads, a closed descriptor).
bool writeAll(int descriptor, std::string_view bytes);

}  // namespace korveld::platform

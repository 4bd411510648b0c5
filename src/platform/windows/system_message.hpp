// The system's own words for an error code, as strerror gives them for errno.
#pragma once

#include <windows.h>

#include <string>

namespace korveld::platform {

// One line without its full stop; the code's number where the system has no
// words for it.
std::string systemMessage(DWORD error);

}  // namespace korveld::platform

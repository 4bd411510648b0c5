// Text for standard output or standard error, with its lines ended as
// Windows ends them, CR LF.
#pragma once

#include <windows.h>

#include <string_view>

namespace korveld::platform {

// All of it, or as much as the handle takes.
void writeStandardText(HANDLE handle, std::string_view text);

}  // namespace korveld::platform

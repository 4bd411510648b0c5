// Text for standard output or standard error, with its lines ended as
// Windows ends them, CR LF.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

namespace korveld::platform {

// All of it, or as much as the handle takes: then the error it gave (0 for
// none given).
std::optional<DWORD> writeStandardText(HANDLE handle, std::string_view text);

}  // namespace korveld::platform

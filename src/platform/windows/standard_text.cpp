/*
 * Expands each LF to CR LF in a copy, then writes the copy piece by piece until the handle has it
 * all or stops.
 */
#include "platform/windows/standard_text.hpp"

#include <string>

namespace korveld::platform {

std::optional<DWORD> writeStandardText(HANDLE handle, std::string_view text) {
  std::string lines;
  for (const char byte : text) {
    if (byte == '\n') lines += '\r';
    lines += byte;
  }
  std::string_view rest = lines;
  while (!rest.empty()) {
    DWORD written = 0;
    if (WriteFile(handle, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) == 0) return GetLastError();
    // Without this, a handle that takes nothing would loop forever.
    if (written == 0) return ERROR_SUCCESS;
    rest.remove_prefix(written);
  }
  return std::nullopt;
}

}  // namespace korveld::platform

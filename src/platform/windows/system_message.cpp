/*
 * Looks up the system's text for an error, trims its end and falls back to the number.
 */
#include "platform/windows/system_message.hpp"

#include <array>
#include <string>

namespace korveld::platform {

std::string systemMessage(DWORD error) {
  std::array<char, 512> text{};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                      text.data(), static_cast<DWORD>(text.size()), nullptr);
  // A failed lookup gives length 0, so the message is empty and 99999 comes out as "error 99999".
  std::string message(text.data(), length);
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == ' ' ||
                              message.back() == '.')) {
    message.pop_back();
  }
  return message.empty() ? "error " + std::to_string(error) : message;
}

}  // namespace korveld::platform

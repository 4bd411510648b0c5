/*
 * Forwards each call to the page's script; only peekKey can return an empty optional.
 */
#include "platform/web/web_keyboard.hpp"

#include "platform/web/web_imports.hpp"

namespace korveld::platform {

std::optional<std::uint8_t> WebKeyboard::waitKey() { return webWaitKey(); }

std::optional<std::uint8_t> WebKeyboard::peekKey() {
  const int key = webPeekKey();
  // Code 0 is a key too, so only a negative means none.
  if (key < 0) return std::nullopt;
  return static_cast<std::uint8_t>(key);
}

void WebKeyboard::takeKey() { webTakeKey(); }

}  // namespace korveld::platform

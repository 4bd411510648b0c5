#include "platform/waiting_keyboard.hpp"

namespace korveld::platform {

std::optional<std::uint8_t> WaitingKeyboard::waitKey() {
  for (;;) {
    source_.attend();
    if (!pending_.next()) {
      source_.beforeReadingForAKey();
      readPending();
    }
    if (const auto key = pending_.next()) {
      pending_.takeNext();
      return key;
    }
    if (pending_.ended()) return std::nullopt;
    source_.block(pending_);
  }
}

std::optional<std::uint8_t> WaitingKeyboard::peekKey() {
  source_.attend();
  source_.beforeReading();
  if (!pending_.next()) readPending();
  return pending_.next();
}

void WaitingKeyboard::takeKey() { pending_.takeNext(); }

// Keys are read only while none wait, so the queue stays short however fast
// input comes.
void WaitingKeyboard::readPending() {
  if (!pending_.ended()) source_.readPending(pending_);
}

}  // namespace korveld::platform

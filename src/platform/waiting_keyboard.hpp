// The keyboard of a wing that reads its keys itself and waits for them, over
// the keys waiting to be taken: the wing gives only how to read what is
// pending and how to wait for more, and what to do around reading.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard.hpp"
#include "platform/pending_keys.hpp"

namespace korveld::platform {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Acts on what arrived from the system meanwhile; may throw the wing's
  // ending exception.
  virtual void attend() = 0;
  // The screen is the program's.
  virtual void beforeReading() = 0;
  // And the display's output so far reaches it: a key is wanted.
  virtual void beforeReadingForAKey() = 0;
  // One read at most of what is waiting, never blocking; a look that finds
  // nothing tells `pending` so.
  virtual void readPending(PendingKeys& pending) = 0;
  // Until input may have come, an end is to be attended, or `pending`'s rest
  // of a sequence is due.
  virtual void block(PendingKeys& pending) = 0;
};

// What reads a wing's keys.
class KeyReader {
 public:
  virtual ~KeyReader() = default;
  // As KeySource's readPending.
  virtual void readPending(PendingKeys& pending) = 0;
};

class WaitingKeyboard final : public Keyboard {
 public:
  explicit WaitingKeyboard(KeySource& source) : source_(source) {}

  std::optional<std::uint8_t> waitKey() override;
  std::optional<std::uint8_t> peekKey() override;
  void takeKey() override;

 private:
  void readPending();

  KeySource& source_;
  PendingKeys pending_;
};

}  // namespace korveld::platform

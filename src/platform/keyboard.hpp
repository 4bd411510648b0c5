// The keyboard: a queue of 8-bit key codes (0 for keys without a character).
#pragma once

#include <cstdint>
#include <optional>

namespace korveld::platform {

class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Blocks until a key is waiting and takes it; empty once input has ended.
  virtual std::optional<std::uint8_t> waitKey() = 0;
  // The first waiting key, left in the queue; never blocks.
  virtual std::optional<std::uint8_t> peekKey() = 0;
  // Removes the first waiting key, if any.
  virtual void takeKey() = 0;
};

}  // namespace korveld::platform

// The keyboard of the page: its script keeps the queue of key codes and wakes
// the program when a key comes. Input never ends.
#pragma once

#include "platform/keyboard.hpp"

namespace korveld::platform {

class WebKeyboard final : public Keyboard {
 public:
  std::optional<std::uint8_t> waitKey() override;
  std::optional<std::uint8_t> peekKey() override;
  void takeKey() override;
};

}  // namespace korveld::platform

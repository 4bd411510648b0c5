// A keyboard that plays back keys queued in advance, for tests. When the queue
// runs dry, input has ended.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "platform/keyboard.hpp"

namespace korveld::platform {

class ScriptedKeyboard final : public Keyboard {
 public:
  void type(std::string_view keys);
  void press(std::uint8_t code);
  // Runs when the program next waits for a key, once the keys queued before it
  // are taken: lets a test act at a chosen moment, for example raise an
  // interrupt while a line is typed. Peeking passes over it.
  void then(std::function<void()> action);

  std::optional<std::uint8_t> waitKey() override;
  std::optional<std::uint8_t> peekKey() override;
  void takeKey() override;

  std::size_t waiting() const;

 private:
  struct Entry {
    std::uint8_t code;
    std::function<void()> action;
  };
  void runActions();
  std::deque<Entry>::iterator firstKey();
  std::deque<Entry> queue_;
};

}  // namespace korveld::platform

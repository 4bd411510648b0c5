// Where the bytes sent to a terminal stand: between two characters, or inside
// an escape sequence or a UTF-8 character that the terminal is still reading.
// Output cut off inside one would make the terminal take the bytes that come
// next, a shell's prompt say, as the rest of it.
#pragma once

#include <cstdint>
#include <string_view>

namespace korveld::platform {

class SequenceBoundary {
 public:
  void feed(std::string_view sent);
  // How many of the next bytes finish what the bytes sent so far began: 0
  // when they stop between two characters.
  std::size_t toFinish(std::string_view next) const;

 private:
  enum class State {
    ground,
    escape,  // after Escape
    csi,     // after Escape [
    utf8,    // inside a multi-byte character
  };
  void step(std::uint8_t value);
  void ground(std::uint8_t value);

  State state_ = State::ground;
  int remaining_ = 0;
};

}  // namespace korveld::platform

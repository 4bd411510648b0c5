// Turns the bytes a terminal (or a pipe) sends for key presses into the
// program's 8-bit key codes: UTF-8 characters become their code page 437 code
// (0 when the code page lacks them), escape sequences of cursor, editing and
// function keys become 0, Backspace and Ctrl-H become 8, CR and LF become 13,
// and CR LF is one 13.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

namespace korveld::platform {

class KeyDecoder {
 public:
  // Appends the keys these bytes complete.
  void feed(std::string_view bytes, std::deque<std::uint8_t>& keys);
  // Whether the bytes so far stop inside a key. A lone Escape looks like the
  // start of a sequence until nothing follows it for a while.
  bool incomplete() const { return state_ != State::ground; }
  // Nothing followed in time, or input ended: what has begun is a key of its
  // own, 27 for a lone Escape and 0 for anything cut short.
  void finish(std::deque<std::uint8_t>& keys);

 private:
  enum class State {
    ground,
    escape,       // after Escape
    csi,          // after Escape [
    lastByte,     // after Escape O, or the Linux console's Escape [ [
    utf8,         // inside a multi-byte character
  };
  void byte(std::uint8_t value, std::deque<std::uint8_t>& keys);
  void ground(std::uint8_t value, std::deque<std::uint8_t>& keys);
  void startUtf8(std::uint8_t lead, std::deque<std::uint8_t>& keys);
  void continueUtf8(std::uint8_t value, std::deque<std::uint8_t>& keys);

  State state_ = State::ground;
  bool csiStarted_ = false;
  char32_t character_ = 0;
  char32_t smallest_ = 0;
  int remaining_ = 0;
  bool afterReturn_ = false;
};

}  // namespace korveld::platform

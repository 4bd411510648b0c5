// Turns the console's key events into the program's 8-bit key codes, as a PC
// keyboard gives them: a character that code page 437 has gives its code,
// any other 0; Enter 13, Backspace 8, Tab 9, Escape 27; Ctrl with a letter
// its control code; cursor, editing and function keys, and Alt with a key,
// 0. AltGr characters are kept, and Alt with digits on the numeric keypad
// gives the character it composes. Key-ups and modifiers alone give nothing.
//
// Pure, so that the mapping is tested on every platform: the event is the
// console's KEY_EVENT_RECORD in the program's own types, and the values below
// are Windows' own, checked against its headers where those are built.
#pragma once

#include <cstdint>
#include <deque>

namespace korveld::platform {

struct ConsoleKeyEvent {
  bool down = true;
  std::uint16_t repeatCount = 1;
  std::uint16_t virtualKey = 0;
  char16_t character = 0;      // UTF-16
  std::uint32_t controlKeys = 0;  // which modifiers were held, as the console says
};

namespace virtualKeys {
inline constexpr std::uint16_t backspace = 0x08;
inline constexpr std::uint16_t tab = 0x09;
inline constexpr std::uint16_t clear = 0x0C;
inline constexpr std::uint16_t enter = 0x0D;
inline constexpr std::uint16_t shift = 0x10;
inline constexpr std::uint16_t control = 0x11;
inline constexpr std::uint16_t alt = 0x12;
inline constexpr std::uint16_t capsLock = 0x14;
inline constexpr std::uint16_t escape = 0x1B;
inline constexpr std::uint16_t pageUp = 0x21;
inline constexpr std::uint16_t pageDown = 0x22;
inline constexpr std::uint16_t end = 0x23;
inline constexpr std::uint16_t home = 0x24;
inline constexpr std::uint16_t left = 0x25;
inline constexpr std::uint16_t up = 0x26;
inline constexpr std::uint16_t right = 0x27;
inline constexpr std::uint16_t down = 0x28;
inline constexpr std::uint16_t insert = 0x2D;
inline constexpr std::uint16_t letterA = 0x41;
inline constexpr std::uint16_t letterZ = 0x5A;
inline constexpr std::uint16_t leftWindows = 0x5B;
inline constexpr std::uint16_t rightWindows = 0x5C;
inline constexpr std::uint16_t numpad0 = 0x60;
inline constexpr std::uint16_t numpad9 = 0x69;
inline constexpr std::uint16_t f1 = 0x70;
inline constexpr std::uint16_t numLock = 0x90;
inline constexpr std::uint16_t scrollLock = 0x91;
inline constexpr std::uint16_t leftShift = 0xA0;
inline constexpr std::uint16_t rightAlt = 0xA5;
}  // namespace virtualKeys

namespace controlKeys {
inline constexpr std::uint32_t rightAlt = 0x0001;
inline constexpr std::uint32_t leftAlt = 0x0002;
inline constexpr std::uint32_t rightCtrl = 0x0004;
inline constexpr std::uint32_t leftCtrl = 0x0008;
inline constexpr std::uint32_t shift = 0x0010;
inline constexpr std::uint32_t numLock = 0x0020;
inline constexpr std::uint32_t enhanced = 0x0100;  // the key is not on the numeric keypad
}  // namespace controlKeys

class ConsoleKeys {
 public:
  // Appends the keys the event gives, one for each repeat.
  void event(const ConsoleKeyEvent& event, std::deque<std::uint8_t>& keys);

 private:
  // After the first half of a character outside the 16-bit range.
  bool secondHalfDue_ = false;
};

}  // namespace korveld::platform

#include "platform/windows/console_keys.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/cp437.hpp"

namespace korveld::platform {

namespace {

constexpr std::uint8_t noCharacter = 0;

struct NamedKey {
  std::uint16_t virtualKey;
  std::uint8_t code;
};

// Keys whose code does not depend on the character the layout gives them:
// Ctrl-Enter is still Enter, Ctrl-Backspace still Backspace.
constexpr std::array<NamedKey, 4> namedKeys = {{
    {virtualKeys::enter, 13},
    {virtualKeys::backspace, 8},
    {virtualKeys::tab, 9},
    {virtualKeys::escape, 27},
}};

// Held for other keys, they give no key of their own; nor do their left and
// right forms, leftShift to rightAlt.
constexpr std::array<std::uint16_t, 8> modifierKeys = {
    virtualKeys::shift,       virtualKeys::control,      virtualKeys::alt,     virtualKeys::capsLock,
    virtualKeys::leftWindows, virtualKeys::rightWindows, virtualKeys::numLock, virtualKeys::scrollLock,
};

// The numeric keypad's keys, as they come with Num Lock off: without the
// enhanced flag, which the separate cursor and editing keys have.
constexpr std::array<std::uint16_t, 10> keypadWithoutNumLock = {
    virtualKeys::insert, virtualKeys::end,   virtualKeys::down,  virtualKeys::pageDown, virtualKeys::left,
    virtualKeys::clear,  virtualKeys::right, virtualKeys::home,  virtualKeys::up,       virtualKeys::pageUp,
};

template <typename Table>
bool contains(const Table& table, std::uint16_t virtualKey) {
  return std::find(table.begin(), table.end(), virtualKey) != table.end();
}

bool modifier(std::uint16_t virtualKey) {
  return contains(modifierKeys, virtualKey) ||
         (virtualKey >= virtualKeys::leftShift && virtualKey <= virtualKeys::rightAlt);
}

bool held(const ConsoleKeyEvent& event, std::uint32_t keys) { return (event.controlKeys & keys) != 0; }

bool ctrlHeld(const ConsoleKeyEvent& event) { return held(event, controlKeys::leftCtrl | controlKeys::rightCtrl); }

bool altHeld(const ConsoleKeyEvent& event) { return held(event, controlKeys::leftAlt | controlKeys::rightAlt); }

// AltGr is Windows' right Alt together with Ctrl: the layout's third
// character on a key, not Alt with a key.
bool altGrCharacter(const ConsoleKeyEvent& event) {
  return held(event, controlKeys::rightAlt) && ctrlHeld(event) && event.character != 0;
}

bool keypadDigit(const ConsoleKeyEvent& event) {
  if (event.virtualKey >= virtualKeys::numpad0 && event.virtualKey <= virtualKeys::numpad9) return true;
  return !held(event, controlKeys::enhanced) && contains(keypadWithoutNumLock, event.virtualKey);
}

// Control codes are the keys' own codes, not the code page's glyphs.
std::uint8_t codeOf(char16_t character) {
  if (character < 0x20) return static_cast<std::uint8_t>(character);
  return cp437Code(character).value_or(noCharacter);
}

bool highSurrogate(char16_t character) { return character >= 0xD800 && character <= 0xDBFF; }
bool lowSurrogate(char16_t character) { return character >= 0xDC00 && character <= 0xDFFF; }

}  // namespace

void ConsoleKeys::event(const ConsoleKeyEvent& event, std::deque<std::uint8_t>& keys) {
  const bool secondHalf = secondHalfDue_ && lowSurrogate(event.character);
  secondHalfDue_ = event.down && highSurrogate(event.character);
  std::optional<std::uint8_t> code;
  if (!event.down) {
    // Alt let go after digits on the keypad brings the character they compose.
    if (event.virtualKey == virtualKeys::alt && event.character != 0) code = codeOf(event.character);
  } else if (secondHalf || modifier(event.virtualKey)) {
    // The whole character counted with its first half.
  } else if (altHeld(event) && !ctrlHeld(event) && keypadDigit(event)) {
    // A digit of a character being composed.
  } else if (altGrCharacter(event)) {
    code = codeOf(event.character);
  } else if (altHeld(event)) {
    code = noCharacter;
  } else if (const auto* named = std::find_if(namedKeys.begin(), namedKeys.end(),
                                              [&](const NamedKey& key) { return key.virtualKey == event.virtualKey; });
             named != namedKeys.end()) {
    code = named->code;
  } else if (ctrlHeld(event) && event.virtualKey >= virtualKeys::letterA && event.virtualKey <= virtualKeys::letterZ) {
    code = static_cast<std::uint8_t>(event.virtualKey - virtualKeys::letterA + 1);
  } else if (highSurrogate(event.character) || lowSurrogate(event.character)) {
    code = noCharacter;
  } else {
    code = codeOf(event.character);
  }
  if (!code) return;
  const int repeats = event.down ? std::max<int>(event.repeatCount, 1) : 1;
  keys.insert(keys.end(), static_cast<std::size_t>(repeats), *code);
}

}  // namespace korveld::platform

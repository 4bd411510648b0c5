// The Windows console's key events as the program's key codes. The events
// are those the console reports for real key presses, modifiers included.
#include "platform/windows/console_keys.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace korveld::platform {
namespace {

namespace vk = virtualKeys;
namespace held = controlKeys;

// The console reports AltGr as right Alt and left Ctrl together, so an event with both bits must
// not count as Alt with a key or Ctrl with a letter: 'Q' with this pair and '@' gives 64, while
// 'X' with left Alt alone gives 0.
constexpr std::uint32_t altGr = held::rightAlt | held::leftCtrl;

// A repeat count of 1 makes one press one key. The case that needs other counts writes its events
// out in full.
ConsoleKeyEvent press(std::uint16_t virtualKey, char16_t character, std::uint32_t modifiers = 0) {
  return {true, 1, virtualKey, character, modifiers};
}

// A release has a character too, because a character composed with Alt and the keypad arrives on
// the release of Alt.
ConsoleKeyEvent release(std::uint16_t virtualKey, char16_t character, std::uint32_t modifiers = 0) {
  return {false, 1, virtualKey, character, modifiers};
}

// The keys are the codes expected, in order. An empty list means that the events give no key at
// all, which differs from a 0, a key in its own right.
struct Case {
  const char* name;
  std::vector<ConsoleKeyEvent> events;
  std::vector<std::uint8_t> keys;
};

// Each call starts a new ConsoleKeys, so half a surrogate pair or a held Alt cannot leak from one
// case into the next, while the events of one case share that state.
std::vector<std::uint8_t> keysOf(const std::vector<ConsoleKeyEvent>& events) {
  ConsoleKeys consoleKeys;
  std::deque<std::uint8_t> keys;
  for (const ConsoleKeyEvent& event : events) consoleKeys.event(event, keys);
  return {keys.begin(), keys.end()};
}

// Characters come out as their code page 437 codes: U+00E9 gives 130, and the euro sign, which the
// page lacks, gives 0. A repeat count of 3 gives three keys, and a count of 0 still gives one.
TEST(ConsoleKeys, KeyEventsToKeyCodes) {
  const Case cases[] = {
      {"a letter, down and up", {press('A', u'a'), release('A', u'a')}, {97}},
      {"Shift alone, then with a letter",
       {press(vk::shift, 0, held::shift), press('A', u'A', held::shift), release(vk::shift, 0)},
       {65}},
      {"every modifier alone",
       {press(vk::control, 0, held::leftCtrl), press(vk::alt, 0, held::leftAlt), press(vk::capsLock, 0),
        press(vk::leftWindows, 0), press(vk::numLock, 0), press(vk::leftShift, 0), press(vk::rightAlt, 0)},
       {}},
      {"Enter, Backspace, Tab, Escape",
       {press(vk::enter, u'\r'), press(vk::backspace, u'\b'), press(vk::tab, u'\t'), press(vk::escape, 0x1B)},
       {13, 8, 9, 27}},
      {"Ctrl-Enter and Ctrl-Backspace keep their codes",
       {press(vk::enter, u'\n', held::leftCtrl), press(vk::backspace, 0x7F, held::rightCtrl)},
       {13, 8}},
      {"Ctrl-C and Ctrl-Z", {press('C', 0x03, held::leftCtrl), press('Z', 0x1A, held::rightCtrl)}, {3, 26}},
      {"Ctrl with a letter the layout gives no character", {press('Q', 0, held::leftCtrl)}, {17}},
      {"cursor, editing and function keys",
       {press(vk::left, 0, held::enhanced), press(vk::insert, 0, held::enhanced), press(vk::f1, 0),
        press(vk::home, 0)},
       {0, 0, 0, 0}},
      {"Alt with a key", {press('X', u'x', held::leftAlt), press(vk::enter, u'\r', held::leftAlt)}, {0, 0}},
      {"Alt with a cursor key", {press(vk::end, 0, held::leftAlt | held::enhanced)}, {0}},
      {"AltGr keeps the layout's character",
       {press('Q', u'@', altGr), press('2', u'\u00B2', altGr), press('E', u'\u20AC', altGr)},
       {64, 253, 0}},
      {"characters of the code page and beyond it",
       {press(0, u'\u00E9'), press(0, u'\u00BD'), press(0, u'\u2591'), press(0, u'\u0416')},
       {130, 171, 176, 0}},
      {"a repeated key", {{true, 3, 'Z', u'z', 0}, {true, 0, 'Y', u'y', 0}}, {122, 122, 122, 121}},
      {"Alt with keypad digits composes a character",
       {press(vk::alt, 0, held::leftAlt), press(vk::numpad0 + 1, 0, held::leftAlt | held::numLock),
        release(vk::numpad0 + 1, 0, held::leftAlt | held::numLock), press(vk::numpad0 + 3, 0, held::leftAlt),
        release(vk::alt, u'\u203C')},
       {19}},
      {"the keypad without Num Lock composes too",
       {press(vk::alt, 0, held::leftAlt), press(vk::end, 0, held::leftAlt), press(vk::pageDown, 0, held::leftAlt),
        release(vk::alt, u'\u00E9')},
       {130}},
      {"Alt let go with nothing composed", {press(vk::alt, 0, held::leftAlt), release(vk::alt, 0)}, {}},
      {"a character beyond 16 bits is one key",
       {press(0, u'\xD83D'), press(0, u'\xDE00'), press('X', u'x')},
       {0, 120}},
      {"a lone second half", {press(0, u'\xDE00')}, {0}},
  };
  // The check does not stop at a failure, so one run reports every case that fails, by name.
  for (const Case& c : cases) EXPECT_EQ(keysOf(c.events), c.keys) << c.name;
}

}  // namespace
}  // namespace korveld::platform

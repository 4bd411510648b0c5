/*
 * Queues key bytes made from console events or from raw input bytes and hands them out one at a
 * time. A wait attends to control events, refills an empty queue from what is pending, and sleeps
 * only when that brought no key and the input has not ended. A peek makes one such pass without
 * sleeping and leaves the key queued until takeKey removes it. Once the input has ended, nothing
 * more is read.
 */
#include "platform/windows/windows_keyboard.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace korveld::platform {

namespace {

using Clock = std::chrono::steady_clock;

ConsoleKeyEvent keyEvent(const KEY_EVENT_RECORD& record) {
  return {record.bKeyDown != 0, record.wRepeatCount, record.wVirtualKeyCode,
          static_cast<char16_t>(record.uChar.UnicodeChar), record.dwControlKeyState};
}

// Rounded up, so that 0.4 ms left waits 1 ms instead of spinning on zero waits until the deadline.
// A deadline 3 ms past gives 0; cast unchecked, -3 would become a wait of weeks.
DWORD millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<DWORD>(left.count());
}

}  // namespace

// The key tables speak Windows' own values.
static_assert(virtualKeys::enter == VK_RETURN && virtualKeys::backspace == VK_BACK && virtualKeys::tab == VK_TAB &&
              virtualKeys::escape == VK_ESCAPE && virtualKeys::alt == VK_MENU && virtualKeys::control == VK_CONTROL &&
              virtualKeys::shift == VK_SHIFT && virtualKeys::numpad0 == VK_NUMPAD0 &&
              virtualKeys::numpad9 == VK_NUMPAD9 && virtualKeys::leftShift == VK_LSHIFT &&
              virtualKeys::rightAlt == VK_RMENU && virtualKeys::insert == VK_INSERT &&
              virtualKeys::pageUp == VK_PRIOR && virtualKeys::clear == VK_CLEAR && virtualKeys::f1 == VK_F1 &&
              virtualKeys::leftWindows == VK_LWIN && virtualKeys::numLock == VK_NUMLOCK);
static_assert(controlKeys::rightAlt == RIGHT_ALT_PRESSED && controlKeys::leftAlt == LEFT_ALT_PRESSED &&
              controlKeys::rightCtrl == RIGHT_CTRL_PRESSED && controlKeys::leftCtrl == LEFT_CTRL_PRESSED &&
              controlKeys::shift == SHIFT_PRESSED && controlKeys::numLock == NUMLOCK_ON &&
              controlKeys::enhanced == ENHANCED_KEY);

WindowsKeyboard::WindowsKeyboard(HANDLE input, bool fromConsole, ConsoleContext& context)
    : input_(input),
      fromConsole_(fromConsole),
      context_(context),
      bytes_(input) {}

std::optional<std::uint8_t> WindowsKeyboard::waitKey() {
  for (;;) {
    context_.attendEvents();
    if (keys_.empty()) {
      context_.beforeReadingForAKey();
      readPending();
    }
    // Looked at before ended_, since the read that finds the end may itself queue the last keys.
    if (!keys_.empty()) {
      const std::uint8_t key = keys_.front();
      keys_.pop_front();
      return key;
    }
    if (ended_) return std::nullopt;
    block();
  }
}

std::optional<std::uint8_t> WindowsKeyboard::peekKey() {
  context_.attendEvents();
  context_.beforeReading();
  if (keys_.empty()) readPending();
  if (keys_.empty()) return std::nullopt;
  return keys_.front();
}

void WindowsKeyboard::takeKey() {
  if (!keys_.empty()) keys_.pop_front();
}

// Keys are read only while none wait, so the queue stays short however fast
// they come.
void WindowsKeyboard::readPending() {
  if (ended_) return;
  if (fromConsole_) {
    readEvents();
  } else {
    readBytes();
  }
}

void WindowsKeyboard::readEvents() {
  DWORD waiting = 0;
  if (GetNumberOfConsoleInputEvents(input_, &waiting) == 0) {
    endInput();
    return;
  }
  std::array<INPUT_RECORD, 64> records{};
  DWORD read = 0;
  // ReadConsoleInputW blocks until an event exists, so without this return a peek would hang.
  if (waiting == 0) return;
  // At most 64 events a call; with 100 waiting, 36 stay in the console's buffer for a later read.
  if (ReadConsoleInputW(input_, records.data(), std::min<DWORD>(waiting, records.size()), &read) == 0) {
    endInput();
    return;
  }
  for (DWORD i = 0; i < read; ++i) {
    if (records[i].EventType == KEY_EVENT) consoleKeys_.event(keyEvent(records[i].Event.KeyEvent), keys_);
  }
}

// Bytes already waiting belong to a sequence that has begun; only a look that
// finds none, once the wait has run out, takes the sequence as it stands.
void WindowsKeyboard::readBytes() {
  std::string bytes;
  const bool more = bytes_.take(bytes);
  if (!bytes.empty()) {
    decoder_.feed(bytes, keys_);
    // New bytes cancel the running deadline; the next look that finds none starts a full wait
    // again.
    restDeadline_.reset();
    return;
  }
  if (!more) {
    endInput();
    return;
  }
  if (!decoder_.incomplete()) return;
  if (!restDeadline_) {
    restDeadline_ = Clock::now() + restOfSequenceWait;
  } else if (Clock::now() >= *restDeadline_) {
    decoder_.finish(keys_);
    restDeadline_.reset();
  }
}

void WindowsKeyboard::block() {
  DWORD limit = context_.longestWait();
  if (!fromConsole_ && decoder_.incomplete()) {
    if (!restDeadline_) restDeadline_ = Clock::now() + restOfSequenceWait;
    // INFINITE is the largest DWORD, so the minimum also works when the context sets no limit.
    limit = std::min(limit, millisecondsUntil(*restDeadline_));
  }
  const std::array<HANDLE, 2> ready{fromConsole_ ? input_ : bytes_.ready(), context_.wakeEvent()};
  // Which handle ended the wait, or whether time ran out, does not matter: waitKey goes round and
  // checks everything again.
  WaitForMultipleObjects(static_cast<DWORD>(ready.size()), ready.data(), FALSE, limit);
}

void WindowsKeyboard::endInput() {
  ended_ = true;
  // No byte can complete a begun sequence any more, so it is settled now without waiting for its
  // deadline.
  decoder_.finish(keys_);
}

}  // namespace korveld::platform

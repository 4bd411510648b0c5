/*
 * Gathers pending keys from one source, fixed at construction: a console's key events, turned into
 * codes by ConsoleKeys, or the bytes InputBytes reads on its own thread. wait blocks but takes
 * nothing; readPending takes what is there without blocking. For byte input a readPending must
 * come before the first wait, since the first take starts the reader that signals the handle.
 */
#include "platform/windows/console_input.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace korveld::platform {

namespace {

ConsoleKeyEvent keyEvent(const KEY_EVENT_RECORD& record) {
  return {record.bKeyDown != 0, record.wRepeatCount, record.wVirtualKeyCode,
          static_cast<char16_t>(record.uChar.UnicodeChar), record.dwControlKeyState};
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

ConsoleInput::ConsoleInput(HANDLE input, bool fromConsole) : input_(input), fromConsole_(fromConsole), bytes_(input) {}

void ConsoleInput::readPending(PendingKeys& pending) {
  if (fromConsole_) {
    readEvents(pending);
  } else {
    readBytes(pending);
  }
}

void ConsoleInput::readEvents(PendingKeys& pending) {
  DWORD waiting = 0;
  if (GetNumberOfConsoleInputEvents(input_, &waiting) == 0) {
    pending.end();
    return;
  }
  std::array<INPUT_RECORD, 64> records{};
  DWORD read = 0;
  // ReadConsoleInputW would block on an empty queue.
  if (waiting == 0) return;
  // With 100 events waiting, this takes 64 and leaves 36 for the next call.
  if (ReadConsoleInputW(input_, records.data(), std::min<DWORD>(waiting, records.size()), &read) == 0) {
    pending.end();
    return;
  }
  // Events of other kinds are read too and dropped: left in the queue, they would keep the handle
  // signalled and wait would return at once.
  for (DWORD i = 0; i < read; ++i) {
    if (records[i].EventType == KEY_EVENT) consoleKeys_.event(keyEvent(records[i].Event.KeyEvent), pending.keys());
  }
}

// Bytes already waiting belong to a sequence that has begun; only a look that
// finds none, once the wait has run out, takes the sequence as it stands.
void ConsoleInput::readBytes(PendingKeys& pending) {
  std::string bytes;
  const bool more = bytes_.take(bytes);
  // Bytes that come together with the end are fed first; the next look finds none and reports the
  // end.
  if (!bytes.empty()) {
    pending.feed(bytes);
  } else if (!more) {
    pending.end();
  } else {
    pending.foundNone();
  }
}

void ConsoleInput::wait(PendingKeys& pending, DWORD limit, HANDLE wake) {
  // Only bytes form sequences here. With a limit of 500 and 30 left for the rest, the wait is 30
  // milliseconds.
  if (const auto restWait = fromConsole_ ? std::nullopt : pending.restWait()) {
    limit = std::min(limit, static_cast<DWORD>(restWait->count()));
  }
  const std::array<HANDLE, 2> ready{fromConsole_ ? input_ : bytes_.ready(), wake};
  WaitForMultipleObjects(static_cast<DWORD>(ready.size()), ready.data(), FALSE, limit);
}

}  // namespace korveld::platform

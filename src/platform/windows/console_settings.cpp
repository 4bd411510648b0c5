/*
 * Saves the console's state, sets what the program needs, and later puts the saved state back.
 * take reads every value into found_ before it changes the first, and notes for each whether the
 * read succeeded, so that the give-back touches only what was really read. giveBack replays that
 * record through giveBackAsFound, a free function that needs nothing but the record. The taken_
 * flag pairs the two: a second take cannot record the program's own settings as the found ones.
 */
#include "platform/windows/console_settings.hpp"

#include <algorithm>
#include <array>

#include "platform/display.hpp"
#include "platform/pc_palette.hpp"

namespace korveld::platform {

namespace {

constexpr wchar_t programTitle[] = L"korveld";

constexpr DWORD keysOfTheConsole = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                   ENABLE_QUICK_EDIT_MODE | ENABLE_VIRTUAL_TERMINAL_INPUT;

// COLORREF is 0x00BBGGRR.
constexpr std::array<COLORREF, 16> pcColours = [] {
  std::array<COLORREF, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = RGB(pcPalette[i].red, pcPalette[i].green, pcPalette[i].blue);
  }
  return colours;
}();

DWORD programInputMode(DWORD found, bool keysFromConsole) {
  // Quick edit would freeze the program while the user selects text.
  if (!keysFromConsole) return (found & ~static_cast<DWORD>(ENABLE_QUICK_EDIT_MODE)) | ENABLE_EXTENDED_FLAGS;
  // Without processed input Ctrl-C arrives as a key; window input adds an event when the buffer's
  // size changes. Found 0x1F7, for instance, becomes 0x1B8: 0x247 is cleared, 0x88 set.
  return (found & ~keysOfTheConsole) | ENABLE_EXTENDED_FLAGS | ENABLE_WINDOW_INPUT;
}

// Only the palette and the attributes change: the rest is set again as it is
// now. conhost reads the window's right and bottom as one past the last
// cell, though it reports them as the last cell itself, and wine reads them
// as reported; whatever the window became, it is put back.
void setPalette(HANDLE output, const COLORREF* colours, WORD attributes) {
  CONSOLE_SCREEN_BUFFER_INFOEX now{};
  now.cbSize = sizeof now;
  // Read afresh instead of taken from the record, since take may have enlarged the buffer in
  // between and the old size would be set again.
  if (GetConsoleScreenBufferInfoEx(output, &now) == 0) return;
  const SMALL_RECT window = now.srWindow;
  std::copy(colours, colours + 16, now.ColorTable);
  now.wAttributes = attributes;
  ++now.srWindow.Right;
  ++now.srWindow.Bottom;
  SetConsoleScreenBufferInfoEx(output, &now);
  CONSOLE_SCREEN_BUFFER_INFO after{};
  if (GetConsoleScreenBufferInfo(output, &after) == 0) return;
  if (after.srWindow.Left != window.Left || after.srWindow.Top != window.Top || after.srWindow.Right != window.Right ||
      after.srWindow.Bottom != window.Bottom) {
    SetConsoleWindowInfo(output, TRUE, &window);
  }
}

}  // namespace

// The palette goes first because setPalette keeps the buffer's present size; the found size
// follows, and only if take changed it.
void giveBackAsFound(const FoundConsole& found) {
  if (found.haveBuffer) setPalette(found.output, found.buffer.ColorTable, found.buffer.wAttributes);
  if (found.resized) SetConsoleScreenBufferSize(found.output, found.buffer.dwSize);
  if (found.haveCursor) SetConsoleCursorInfo(found.output, &found.cursor);
  if (found.haveOutputMode) SetConsoleMode(found.output, found.outputMode);
  if (found.haveInputMode) SetConsoleMode(found.input, found.inputMode);
  if (found.haveTitle) SetConsoleTitleW(found.title);
}

void ConsoleSettings::take(HANDLE input, HANDLE output, bool keysFromConsole) {
  if (taken_) return;
  taken_ = true;
  // A fresh record, so that no flag of an earlier take, such as resized, survives into this one.
  found_ = FoundConsole{};
  found_.input = input;
  found_.output = output;
  found_.haveInputMode = input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &found_.inputMode) != 0;
  found_.haveOutputMode = GetConsoleMode(output, &found_.outputMode) != 0;
  found_.haveCursor = GetConsoleCursorInfo(output, &found_.cursor) != 0;
  found_.buffer.cbSize = sizeof found_.buffer;
  found_.haveBuffer = GetConsoleScreenBufferInfoEx(output, &found_.buffer) != 0;
  // An empty title also gives length 0, so the error code, cleared beforehand, tells it from a
  // failure.
  SetLastError(ERROR_SUCCESS);
  const DWORD length = GetConsoleTitleW(found_.title, longestTitle);
  found_.haveTitle = length > 0 || GetLastError() == ERROR_SUCCESS;
  found_.title[std::min(length, longestTitle)] = L'\0';

  if (found_.haveInputMode) SetConsoleMode(input, programInputMode(found_.inputMode, keysFromConsole));
  if (found_.haveOutputMode) SetConsoleMode(output, programOutputMode());
  const COORD foundSize = found_.buffer.dwSize;
  // Each side only grows: a buffer of 120x20 becomes 120x25. When the buffer could not be read its
  // size here is zero and means nothing, hence the first test.
  if (found_.haveBuffer && (foundSize.X < displayColumns || foundSize.Y < displayRows)) {
    const COORD size{std::max<SHORT>(foundSize.X, displayColumns), std::max<SHORT>(foundSize.Y, displayRows)};
    found_.resized = SetConsoleScreenBufferSize(output, size) != 0;
  }
  if (found_.haveBuffer) setPalette(output, pcColours.data(), found_.buffer.wAttributes);
  SetConsoleTitleW(programTitle);
}

void ConsoleSettings::giveBack() {
  if (!taken_) return;
  taken_ = false;
  giveBackAsFound(found_);
}

}  // namespace korveld::platform

#include "platform/windows/console_settings.hpp"

#include <algorithm>
#include <array>

#include "platform/display.hpp"
#include "platform/pc_palette.hpp"

namespace korveld::platform {

namespace {

constexpr wchar_t programTitle[] = L"korveld";
constexpr DWORD longestTitle = 4096;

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
  return (found & ~keysOfTheConsole) | ENABLE_EXTENDED_FLAGS | ENABLE_WINDOW_INPUT;
}

}  // namespace

void ConsoleSettings::take(HANDLE input, HANDLE output, bool keysFromConsole) {
  if (taken_) return;
  taken_ = true;
  input_ = input;
  output_ = output;
  haveInputMode_ = input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &inputMode_) != 0;
  haveOutputMode_ = GetConsoleMode(output, &outputMode_) != 0;
  haveCursor_ = GetConsoleCursorInfo(output, &cursor_) != 0;
  found_.cbSize = sizeof found_;
  haveBuffer_ = GetConsoleScreenBufferInfoEx(output, &found_) != 0;
  std::wstring title(longestTitle, L'\0');
  SetLastError(ERROR_SUCCESS);
  const DWORD length = GetConsoleTitleW(title.data(), longestTitle);
  haveTitle_ = length > 0 || GetLastError() == ERROR_SUCCESS;
  title_ = title.substr(0, length);

  if (haveInputMode_) SetConsoleMode(input, programInputMode(inputMode_, keysFromConsole));
  if (haveOutputMode_) SetConsoleMode(output, programOutputMode());
  if (haveBuffer_ && (found_.dwSize.X < displayColumns || found_.dwSize.Y < displayRows)) {
    const COORD size{std::max<SHORT>(found_.dwSize.X, displayColumns), std::max<SHORT>(found_.dwSize.Y, displayRows)};
    resized_ = SetConsoleScreenBufferSize(output, size) != 0;
  }
  if (haveBuffer_) setPalette(pcColours.data(), found_.wAttributes);
  SetConsoleTitleW(programTitle);
}

void ConsoleSettings::giveBack() {
  if (!taken_) return;
  taken_ = false;
  if (haveBuffer_) setPalette(found_.ColorTable, found_.wAttributes);
  if (resized_) SetConsoleScreenBufferSize(output_, found_.dwSize);
  resized_ = false;
  if (haveCursor_) SetConsoleCursorInfo(output_, &cursor_);
  if (haveOutputMode_) SetConsoleMode(output_, outputMode_);
  if (haveInputMode_) SetConsoleMode(input_, inputMode_);
  if (haveTitle_) SetConsoleTitleW(title_.c_str());
}

// Only the palette and the attributes change: the rest is set again as it is
// now. conhost reads the window's right and bottom as one past the last
// cell, though it reports them as the last cell itself, and wine reads them
// as reported; whatever the window became, it is put back.
void ConsoleSettings::setPalette(const COLORREF* colours, WORD attributes) {
  CONSOLE_SCREEN_BUFFER_INFOEX now{};
  now.cbSize = sizeof now;
  if (GetConsoleScreenBufferInfoEx(output_, &now) == 0) return;
  const SMALL_RECT window = now.srWindow;
  std::copy(colours, colours + 16, now.ColorTable);
  now.wAttributes = attributes;
  ++now.srWindow.Right;
  ++now.srWindow.Bottom;
  SetConsoleScreenBufferInfoEx(output_, &now);
  CONSOLE_SCREEN_BUFFER_INFO after{};
  if (GetConsoleScreenBufferInfo(output_, &after) == 0) return;
  if (after.srWindow.Left != window.Left || after.srWindow.Top != window.Top || after.srWindow.Right != window.Right ||
      after.srWindow.Bottom != window.Bottom) {
    SetConsoleWindowInfo(output_, TRUE, &window);
  }
}
}  // namespace korveld::platform

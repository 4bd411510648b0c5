// What the program changes on the console, taken as found at the first use
// and given back at the end: the input and output modes, the cursor's size
// and visibility, the colour attributes and palette, the screen buffer's
// size and the title.
#pragma once

#include <windows.h>

#include <string>

namespace korveld::platform {

class ConsoleSettings {
 public:
  // `input` is the console's input, or INVALID_HANDLE_VALUE when there is
  // none; its keys are the program's when `keysFromConsole`, and otherwise
  // Ctrl-C typed there stays the interrupt. Then: no processed input, line
  // input, echo or quick edit; no wrap at the end of a line; a buffer of at
  // least 80x25; the PC's palette; the program's title.
  void take(HANDLE input, HANDLE output, bool keysFromConsole);
  // Everything as found. Idempotent.
  void giveBack();

  bool taken() const { return taken_; }
  // The attributes the console wrote text in when it was found, which
  // blank the rest of its window.
  WORD foundAttributes() const { return found_.wAttributes; }
  DWORD foundOutputMode() const { return outputMode_; }
  DWORD programOutputMode() const { return outputMode_ & ~static_cast<DWORD>(ENABLE_WRAP_AT_EOL_OUTPUT); }

 private:
  void setPalette(const COLORREF* colours, WORD attributes);

  bool taken_ = false;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
  bool haveInputMode_ = false;
  DWORD inputMode_ = 0;
  bool haveOutputMode_ = false;
  DWORD outputMode_ = 0;
  bool haveCursor_ = false;
  CONSOLE_CURSOR_INFO cursor_{};
  bool haveBuffer_ = false;
  CONSOLE_SCREEN_BUFFER_INFOEX found_{};
  bool resized_ = false;
  bool haveTitle_ = false;
  std::wstring title_;
};

}  // namespace korveld::platform

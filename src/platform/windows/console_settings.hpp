// What the program changes on the console, taken as found at the first use
// and given back at the end: the input and output modes, the cursor's size
// and visibility, the colour attributes and palette, the screen buffer's
// size and the title.
#pragma once

#include <windows.h>

namespace korveld::platform {

inline constexpr DWORD longestTitle = 4096;

// The console as found, as plain data, so that the handler of a fault can
// give it back without the program's state (fault_give_back.hpp).
struct FoundConsole {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  bool haveInputMode = false;
  DWORD inputMode = 0;
  bool haveOutputMode = false;
  DWORD outputMode = 0;
  bool haveCursor = false;
  CONSOLE_CURSOR_INFO cursor{};
  bool haveBuffer = false;
  CONSOLE_SCREEN_BUFFER_INFOEX buffer{};
  bool resized = false;
  bool haveTitle = false;
  wchar_t title[longestTitle + 1] = {};
};

// Everything as `found` says, with console calls only.
void giveBackAsFound(const FoundConsole& found);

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
  const FoundConsole& found() const { return found_; }
  // The attributes the console wrote text in when it was found, which
  // blank the rest of its window.
  WORD foundAttributes() const { return found_.buffer.wAttributes; }
  // The cursor's size as found, or the console's usual one when it could
  // not be read.
  DWORD foundCursorSize() const { return found_.haveCursor ? found_.cursor.dwSize : 25; }
  bool haveOutputMode() const { return found_.haveOutputMode; }
  DWORD foundOutputMode() const { return found_.outputMode; }
  DWORD programOutputMode() const {
    return found_.outputMode & ~static_cast<DWORD>(ENABLE_WRAP_AT_EOL_OUTPUT);
  }

 private:
  bool taken_ = false;
  FoundConsole found_;
};

}  // namespace korveld::platform

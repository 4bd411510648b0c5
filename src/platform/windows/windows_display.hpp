// The display drawn on a Windows console with the classic console API: its
// 25 rows by 80 columns are the window's top-left cells when the console
// becomes the program's. Each cell's code is written as its code page 437
// glyph, and its attribute byte as the console's own attribute, which has
// the same layout: foreground in bits 0 to 3, background in bits 4 to 6. The
// blink bit is the console's bright background, as on a PC whose blink was
// turned off. The display keeps its own grid of the cells and a copy of what
// the console shows, and writes only the rows that changed, when the program
// wants a key.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/native_display.hpp"

namespace korveld::platform {

// What changed is drawn at flush, row by row, from the cells.
class WindowsDisplay final : public NativeDisplay {
 public:
  WindowsDisplay(std::string_view program, HANDLE output);

  // The console is ours: the display's cells start at the window's top-left,
  // the rest of the window is blanked in `blank`, and the cursor keeps the
  // size it had.
  void begin(WORD blank, DWORD cursorSize);
  // The rows that changed and the cursor: shown at the logical cursor, or
  // hidden when the hidden position was placed last. While the window is
  // smaller than the display, a one-line notice instead; once it is large
  // enough again, the display whole.
  void flush() override;
  bool showingNotice() const { return notice_.has_value(); }

  // At the end: what is still to be drawn reaches the console, unless text
  // written to it after the display stands there.
  void showLastScreen();

  // Text that bypasses the display but goes to the same console starts at
  // the logical cursor; it may write over any cell.
  void beforeText();
  void afterText(bool endsLine);

  // The cursor shown at the logical cursor, or after the text written last;
  // a cursor that is not at the start of a line moves to the start of the
  // next one, so that the shell's prompt has a line of its own.
  void giveBack(bool lineFeedScrolls);
  // On the window's bottom row, in the blank attributes, the cursor after it.
  void writeBottomLine(std::string_view text);
  // The error of the first write the console refused, empty when it took all.
  std::optional<DWORD> writeError() const { return writeError_; }

 private:
  struct Size {
    SHORT columns;
    SHORT rows;
    friend bool operator==(const Size&, const Size&) = default;
  };
  bool window(SMALL_RECT& window) const;
  void blankWindow(const SMALL_RECT& window);
  void showNotice(const SMALL_RECT& window, Size size);
  void writeRow(int row);
  void setCursor(bool shown, COORD at);
  COORD onConsole(Position position) const;
  void took(bool written);
  void forgetConsole();

  HANDLE output_;
  WORD blank_ = plainAttribute;
  DWORD cursorSize_ = 25;
  COORD origin_{0, 0};
  bool redrawDue_ = true;
  std::optional<Size> notice_;
  std::optional<bool> cursorShown_;
  COORD cursorAt_{-1, -1};
  bool textAfterDisplay_ = false;
  bool textEndsLine_ = false;
  std::optional<DWORD> writeError_;
};

}  // namespace korveld::platform

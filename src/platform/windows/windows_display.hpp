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

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/cell_grid.hpp"
#include "platform/display.hpp"

namespace korveld::platform {

class WindowsDisplay final : public Display {
 public:
  // `take` runs before anything reaches the console while it is not ours;
  // it calls begin when the console becomes ours.
  // `program` names the program in the notice shown while the window is too
  // small.
  WindowsDisplay(std::string_view program, HANDLE output, std::function<void()> take);

  void placeCursor(int row, int column) override;
  void writeCell(std::uint8_t code, std::uint8_t attribute) override;
  void scrollUp(Rectangle area, std::uint8_t attribute) override;
  void fill(Rectangle area, std::uint8_t attribute) override;
  // A console has no border.
  void setBorder(std::uint8_t colour) override;

  // The console is ours: the display's cells start at the window's top-left,
  // the rest of the window is blanked in `blank`, and the cursor keeps the
  // size it had.
  void begin(WORD blank, DWORD cursorSize);
  // The rows that changed and the cursor: shown at the logical cursor, or
  // hidden when the hidden position was placed last. While the window is
  // smaller than the display, a one-line notice instead; once it is large
  // enough again, the display whole.
  void flush();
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
  void use();
  bool window(SMALL_RECT& window) const;
  void blankWindow(const SMALL_RECT& window);
  void showNotice(const SMALL_RECT& window, Size size);
  void writeRow(int row);
  void setCursor(bool shown, COORD at);
  COORD onConsole(Position position) const;
  void took(bool written);
  void forgetConsole();

  std::string_view program_;
  HANDLE output_;
  std::function<void()> take_;
  CellGrid grid_;

  bool live_ = false;
  WORD blank_ = plainAttribute;
  DWORD cursorSize_ = 25;
  COORD origin_{0, 0};
  bool redrawDue_ = true;
  std::optional<Size> notice_;
  // What the console shows; empty rows are not known.
  std::array<std::optional<CellGrid::Row>, displayRows> shown_{};
  std::optional<bool> cursorShown_;
  COORD cursorAt_{-1, -1};
  bool textAfterDisplay_ = false;
  bool textEndsLine_ = false;
  std::optional<DWORD> writeError_;
};

}  // namespace korveld::platform

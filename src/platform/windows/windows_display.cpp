/*
 * Draws the program's grid of cells in the visible window of a console, writing just the rows not
 * yet shown there. begin makes the display live and draws it in full; later calls of flush bring
 * it up to date, or put a notice in its place while the window is too small. Text written by other
 * means goes between beforeText and afterText, after which what was remembered of the console no
 * longer counts. giveBack places the cursor for whatever writes next and ends the drawing.
 */
#include "platform/windows/windows_display.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/size_notice.hpp"

namespace korveld::platform {

namespace {

CHAR_INFO consoleCell(Cell cell) {
  CHAR_INFO info{};
  info.Char.UnicodeChar = static_cast<WCHAR>(cp437Glyphs[cell.code]);
  info.Attributes = cell.attribute;
  return info;
}

CHAR_INFO blankCell(WORD attributes) {
  CHAR_INFO info{};
  info.Char.UnicodeChar = L' ';
  info.Attributes = attributes;
  return info;
}

// `width` cells in `attributes`, `text` from the first on and blanks after
// it. The program's own lines are ASCII; a byte beyond it stays the
// character of its value instead of turning negative on the way.
std::vector<CHAR_INFO> textCells(std::string_view text, std::size_t width, WORD attributes) {
  std::vector<CHAR_INFO> cells(width, blankCell(attributes));
  for (std::size_t i = 0; i < std::min(width, text.size()); ++i) {
    cells[i].Char.UnicodeChar = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
  }
  return cells;
}

// Cells from `at` on, in one row; whether the console took them.
bool writeCells(HANDLE output, const std::vector<CHAR_INFO>& cells, COORD at) {
  if (cells.empty()) return true;
  const COORD size{static_cast<SHORT>(cells.size()), 1};
  // The region's edges are inclusive: 80 cells from column 5 on end at column 84.
  SMALL_RECT region{at.X, at.Y, static_cast<SHORT>(at.X + size.X - 1), at.Y};
  return WriteConsoleOutputW(output, cells.data(), size, COORD{0, 0}, &region) != 0;
}

}  // namespace

WindowsDisplay::WindowsDisplay(std::string_view program, HANDLE output) : NativeDisplay(program), output_(output) {}

void WindowsDisplay::begin(WORD blank, DWORD cursorSize) {
  // Must come before flush, which does nothing while the display is not live.
  setLive(true);
  blank_ = blank;
  cursorSize_ = cursorSize;
  redrawDue_ = true;
  flush();
}

void WindowsDisplay::flush() {
  if (!live()) return;
  SMALL_RECT shownWindow{};
  if (!window(shownWindow)) return;
  const Size size{static_cast<SHORT>(shownWindow.Right - shownWindow.Left + 1),
                  static_cast<SHORT>(shownWindow.Bottom - shownWindow.Top + 1)};
  if (size.columns < displayColumns || size.rows < displayRows) {
    showNotice(shownWindow, size);
    return;
  }
  // The origin is taken only here, so later flushes write to the same place in the buffer even if
  // the window scrolls. blankWindow also forgets the shown rows, which makes the loop below write
  // them again.
  if (redrawDue_ || notice_) {
    origin_ = {shownWindow.Left, shownWindow.Top};
    blankWindow(shownWindow);
    notice_.reset();
    redrawDue_ = false;
  }
  for (int row = 0; row < displayRows; ++row) {
    if (!rowShown(row)) writeRow(row);
  }
  setCursor(!grid().cursorHidden(), onConsole(grid().cursor()));
}

void WindowsDisplay::beforeText() {
  flush();
  // Set directly, because setCursor leaves a hidden cursor where it is, and the text will start at
  // the console's cursor.
  SetConsoleCursorPosition(output_, onConsole(grid().cursor()));
}

void WindowsDisplay::afterText(bool endsLine) {
  // The text may have written over any cell or scrolled the console.
  forgetConsole();
  textAfterDisplay_ = true;
  textEndsLine_ = endsLine;
}

void WindowsDisplay::showLastScreen() {
  // Once text has followed the display, drawing again could cover it.
  if (!textAfterDisplay_) flush();
}

void WindowsDisplay::giveBack(bool lineFeedScrolls) {
  if (!live()) return;
  showLastScreen();
  if (!textAfterDisplay_) {
    COORD at = onConsole(grid().cursor());
    bool lineStart = grid().cursor().column == 0;
    // The notice, on the window's top row, stands where the display would.
    SMALL_RECT shownWindow{};
    // With the window's top at row 40 and the grid's cursor at row 40 or above, the cursor goes to
    // the start of row 41, below the notice.
    if (notice_ && window(shownWindow) && at.Y <= shownWindow.Top) {
      at = {shownWindow.Left, static_cast<SHORT>(shownWindow.Top + 1)};
      lineStart = true;
    }
    SetConsoleCursorPosition(output_, at);
    if (!lineStart) {
      // On the buffer's last row a processed line feed scrolls, which moving the cursor cannot do.
      if (lineFeedScrolls) {
        DWORD written = 0;
        took(WriteConsoleW(output_, L"\r\n", 2, &written, nullptr) != 0);
      } else {
        // Without processed output nothing scrolls: the last row is as far
        // as the cursor goes.
        CONSOLE_SCREEN_BUFFER_INFO info{};
        // In a buffer of 300 rows, a cursor on row 120 goes to 121, while one on row 299 stays
        // there.
        const SHORT lastRow = GetConsoleScreenBufferInfo(output_, &info) != 0 ? info.dwSize.Y - 1 : at.Y;
        at.X = 0;
        at.Y = std::min(static_cast<SHORT>(at.Y + 1), lastRow);
        SetConsoleCursorPosition(output_, at);
      }
    }
  }
  setLive(false);
  forgetConsole();
}

void WindowsDisplay::writeBottomLine(std::string_view text) {
  SMALL_RECT shownWindow{};
  if (!window(shownWindow)) return;
  const auto width = static_cast<std::size_t>(shownWindow.Right - shownWindow.Left + 1);
  took(writeCells(output_, textCells(text, width, blank_), COORD{shownWindow.Left, shownWindow.Bottom}));
  // In a window 80 wide, 20 characters put the cursor at offset 20; 80 or more put it at 79, the
  // last column.
  const auto after = static_cast<SHORT>(std::min(width - 1, text.size()));
  // The line may cover cells of the grid. Forgetting before setCursor also makes sure that the
  // cursor is really moved and shown.
  forgetConsole();
  setCursor(true, COORD{static_cast<SHORT>(shownWindow.Left + after), shownWindow.Bottom});
}

bool WindowsDisplay::window(SMALL_RECT& window) const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output_, &info) == 0) return false;
  window = info.srWindow;
  return true;
}

void WindowsDisplay::blankWindow(const SMALL_RECT& window) {
  const auto width = static_cast<std::size_t>(window.Right - window.Left + 1);
  const std::vector<CHAR_INFO> blanks(width, blankCell(blank_));
  for (SHORT row = window.Top; row <= window.Bottom; ++row) took(writeCells(output_, blanks, COORD{window.Left, row}));
  forgetConsole();
}

void WindowsDisplay::showNotice(const SMALL_RECT& window, Size size) {
  // The notice for this size already stands; a window resized but still too small gets a new one.
  if (notice_ == size) return;
  blankWindow(window);
  const std::string text = sizeNotice(program(), size.columns, size.rows);
  took(writeCells(output_, textCells(text, text.size(), blank_), COORD{window.Left, window.Top}));
  setCursor(false, COORD{window.Left, window.Top});
  notice_ = size;
}

void WindowsDisplay::writeRow(int row) {
  const CellGrid::Row& cells = grid().cells()[static_cast<std::size_t>(row)];
  std::vector<CHAR_INFO> line(cells.size());
  std::transform(cells.begin(), cells.end(), line.begin(), consoleCell);
  took(writeCells(output_, line, onConsole({row, 0})));
  rowDrawn(row);
}

// The console's cursor moves only while it is shown, so that a hidden
// cursor stays where the console would show text written to it.
void WindowsDisplay::setCursor(bool shown, COORD at) {
  if (shown && (at.X != cursorAt_.X || at.Y != cursorAt_.Y)) {
    SetConsoleCursorPosition(output_, at);
    cursorAt_ = at;
  }
  // After forgetConsole this holds no value and equals neither true nor false, so the state is
  // sent again.
  if (cursorShown_ == shown) return;
  const CONSOLE_CURSOR_INFO info{cursorSize_, shown ? TRUE : FALSE};
  SetConsoleCursorInfo(output_, &info);
  cursorShown_ = shown;
}

COORD WindowsDisplay::onConsole(Position position) const {
  return {static_cast<SHORT>(origin_.X + position.column), static_cast<SHORT>(origin_.Y + position.row)};
}

// Takes the result straight from the console call, since another system call in between could
// replace the error code. The first error is kept; later ones are ignored.
void WindowsDisplay::took(bool written) {
  if (!written && !writeError_) writeError_ = GetLastError();
}

void WindowsDisplay::forgetConsole() {
  forgetShown();
  cursorShown_.reset();
  // No cell has this position, so the next shown cursor is moved wherever it belongs.
  cursorAt_ = {-1, -1};
}

}  // namespace korveld::platform

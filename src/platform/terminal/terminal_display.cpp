#include "platform/terminal/terminal_display.hpp"

#include <algorithm>
#include <utility>

#include "platform/cp437.hpp"
#include "platform/size_notice.hpp"
#include "platform/terminal/utf8.hpp"

namespace korveld::platform {

namespace {

constexpr std::string_view autowrapOff = "\x1b[?7l";
constexpr std::string_view autowrapOn = "\x1b[?7h";
constexpr std::string_view cursorOff = "\x1b[?25l";
constexpr std::string_view cursorOn = "\x1b[?25h";
constexpr std::string_view homeAndErase = "\x1b[H\x1b[2J";
constexpr std::string_view wholeScrollingRegion = "\x1b[r";
constexpr std::string_view saveCursor = "\x1b" "7";
constexpr std::string_view restoreCursor = "\x1b" "8";
// Output processing is off while the terminal is ours.
constexpr std::string_view nextLine = "\r\n";
constexpr Rectangle wholeDisplay{0, 0, displayRows - 1, displayColumns - 1};
// Output waits until the program waits for a key or ends, or until this much
// of it has gathered.
constexpr std::size_t outputLimit = 4096;

std::string cursorPosition(int row, int column) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

std::string scrollingRegion(int top, int bottom) {
  return "\x1b[" + std::to_string(top + 1) + ";" + std::to_string(bottom + 1) + "r";
}

std::optional<Rectangle> clipped(Rectangle area) {
  area.top = std::max(area.top, 0);
  area.left = std::max(area.left, 0);
  area.bottom = std::min(area.bottom, displayRows - 1);
  area.right = std::min(area.right, displayColumns - 1);
  if (area.top > area.bottom || area.left > area.right) return std::nullopt;
  return area;
}

}  // namespace

TerminalDisplay::TerminalDisplay(std::string_view program, TerminalDevice& device, ColourDepth depth,
                                 std::function<void()> take)
    : program_(program), device_(device), depth_(depth), take_(std::move(take)) {}

void TerminalDisplay::use() {
  if (!live_) take_();
}

void TerminalDisplay::placeCursor(int row, int column) {
  use();
  cursorHidden_ = !isOnDisplay(row, column);
  if (!cursorHidden_) {
    cursor_ = {row, column};
  } else if (live_) {
    // At once, so that the cursor shown for a typed line does not wander
    // over the next screen as it is drawn.
    setCursorShown(false);
  }
}

void TerminalDisplay::writeCell(std::uint8_t code, std::uint8_t attribute) {
  use();
  if (cursorHidden_) return;
  cells_[static_cast<std::size_t>(cursor_.row)][static_cast<std::size_t>(cursor_.column)] = {code, attribute};
  if (drawing()) draw(cursor_.row, cursor_.column);
}

void TerminalDisplay::scrollUp(Rectangle area, std::uint8_t attribute) {
  use();
  const std::optional<Rectangle> inArea = clipped(area);
  if (!inArea) return;
  for (int row = inArea->top; row < inArea->bottom; ++row) {
    const auto& below = cells_[static_cast<std::size_t>(row + 1)];
    std::copy(below.begin() + inArea->left, below.begin() + inArea->right + 1,
              cells_[static_cast<std::size_t>(row)].begin() + inArea->left);
  }
  auto& freed = cells_[static_cast<std::size_t>(inArea->bottom)];
  std::fill(freed.begin() + inArea->left, freed.begin() + inArea->right + 1, Cell{32, attribute});
  if (!drawing()) return;
  if (inArea->left == 0 && inArea->right == displayColumns - 1 && inArea->top < inArea->bottom) {
    scrollTerminal(*inArea);
  }
  drawArea(*inArea);
}

void TerminalDisplay::fill(Rectangle area, std::uint8_t attribute) {
  use();
  const std::optional<Rectangle> inArea = clipped(area);
  if (!inArea) return;
  for (int row = inArea->top; row <= inArea->bottom; ++row) {
    auto& cells = cells_[static_cast<std::size_t>(row)];
    std::fill(cells.begin() + inArea->left, cells.begin() + inArea->right + 1, Cell{32, attribute});
  }
  if (drawing()) drawArea(*inArea);
}

void TerminalDisplay::setBorder(std::uint8_t) { use(); }

void TerminalDisplay::begin() {
  live_ = true;
  redraw();
}

void TerminalDisplay::redraw() {
  if (!live_) return;
  output_ += autowrapOff;
  autowrapOff_ = true;
  output_ += cursorOff;
  cursorShown_ = false;
  forgetTerminal();
  setDefaultPen();
  output_ += homeAndErase;
  at_ = Position{0, 0};
  const TerminalSize size = device_.size();
  fits_ = size.rows >= displayRows && size.columns >= displayColumns;
  if (fits_) {
    drawArea(wholeDisplay);
  } else {
    output_ += sizeNotice(program_, size.columns, size.rows);
    at_.reset();
  }
}

void TerminalDisplay::flush() {
  if (output_.empty()) return;
  device_.write(output_);
  output_.clear();
}

void TerminalDisplay::showCursor() {
  if (!live_) return;
  if (fits_ && !cursorHidden_) {
    moveTo(cursor_);
    setCursorShown(true);
  } else {
    setCursorShown(false);
  }
  flush();
}

void TerminalDisplay::writeText(std::string_view text) {
  moveTo(cursor_);
  setDefaultPen();
  output_ += autowrapOn;
  autowrapOff_ = false;
  for (char byte : text) {
    if (byte == '\n') {
      output_ += nextLine;
    } else {
      output_ += byte;
    }
  }
  flush();
  // The text may have written over any cell or scrolled the terminal.
  forgetTerminal();
  if (!text.empty()) textEndsLine_ = text.back() == '\n';
  textAfterDisplay_ = true;
}

void TerminalDisplay::giveBack(bool atEnd) {
  if (!live_) return;
  // Drawing that was dropped never reached the terminal.
  if (device_.drawingDropped()) output_.clear();
  const bool atLineStart = textAfterDisplay_ ? textEndsLine_ : cursor_.column == 0;
  if (textAfterDisplay_) {
    output_ += saveCursor;
    output_ += wholeScrollingRegion;
    output_ += restoreCursor;
  } else {
    output_ += wholeScrollingRegion;
    at_.reset();
    moveTo(cursor_);
  }
  output_ += defaultRendition;
  output_ += autowrapOn;
  output_ += cursorOn;
  // The scrolling region is whole again, so a cursor on the last row
  // scrolls the whole terminal.
  if (atEnd && !atLineStart) output_ += nextLine;
  device_.writeGiveBack(output_);
  output_.clear();
  live_ = false;
  forgetTerminal();
  cursorShown_ = true;
  autowrapOff_ = false;
}

void TerminalDisplay::draw(int row, int column) {
  const Cell cell = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  std::optional<Cell>& shown = shown_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  if (shown == cell) return;
  if (!autowrapOff_) {
    output_ += autowrapOff;
    autowrapOff_ = true;
  }
  textAfterDisplay_ = false;
  moveTo({row, column});
  setPen(cell.attribute);
  appendUtf8(output_, cp437Glyphs[cell.code]);
  shown = cell;
  // In the last column the terminal's cursor stays, or moves on where the
  // terminal is wider than the display.
  if (column + 1 < displayColumns) {
    at_ = Position{row, column + 1};
  } else {
    at_.reset();
  }
  if (output_.size() >= outputLimit) flush();
}

void TerminalDisplay::drawArea(Rectangle area) {
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int column = area.left; column <= area.right; ++column) draw(row, column);
  }
}

// A line feed at the bottom of a scrolling region moves only the region's
// rows, wherever the display stands on a bigger terminal; the freed row is
// drawn afterwards like any other cells, since terminals erase it in
// different colours.
void TerminalDisplay::scrollTerminal(Rectangle area) {
  setDefaultPen();
  output_ += scrollingRegion(area.top, area.bottom);
  output_ += cursorPosition(area.bottom, 0);
  output_ += "\n";
  output_ += wholeScrollingRegion;
  at_.reset();
  for (int row = area.top; row < area.bottom; ++row) {
    shown_[static_cast<std::size_t>(row)] = shown_[static_cast<std::size_t>(row + 1)];
  }
  shown_[static_cast<std::size_t>(area.bottom)].fill(std::nullopt);
}

void TerminalDisplay::moveTo(Position position) {
  if (at_ == position) return;
  if (!rewriteGapTo(position)) output_ += cursorPosition(position.row, position.column);
  at_ = position;
}

// Writing again the few cells that the terminal already shows between its
// cursor and the position, such as the blank between two words, is shorter
// than moving over them.
bool TerminalDisplay::rewriteGapTo(Position position) {
  constexpr int widestGap = 4;
  if (!at_ || at_->row != position.row || position.column <= at_->column ||
      position.column - at_->column > widestGap) {
    return false;
  }
  std::string gap;
  for (int column = at_->column; column < position.column; ++column) {
    const std::optional<Cell>& shown = shown_[static_cast<std::size_t>(position.row)][static_cast<std::size_t>(column)];
    if (!shown || shown->attribute != pen_) return false;
    appendUtf8(gap, cp437Glyphs[shown->code]);
  }
  output_ += gap;
  return true;
}

void TerminalDisplay::setPen(std::uint8_t attribute) {
  if (pen_ == attribute) return;
  output_ += sgrFor(attribute, depth_);
  pen_ = attribute;
}

void TerminalDisplay::setDefaultPen() {
  if (pen_ == defaultPen) return;
  output_ += defaultRendition;
  pen_ = defaultPen;
}

void TerminalDisplay::setCursorShown(bool shown) {
  if (cursorShown_ == shown) return;
  output_ += shown ? cursorOn : cursorOff;
  cursorShown_ = shown;
}

void TerminalDisplay::forgetTerminal() {
  for (auto& row : shown_) row.fill(std::nullopt);
  at_.reset();
  pen_ = unknownPen;
}

}  // namespace korveld::platform

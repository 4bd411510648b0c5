#include "platform/terminal/terminal_display.hpp"

#include "platform/cp437.hpp"
#include "platform/pc_palette.hpp"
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
// Output waits until the program waits for a key or ends, or until this much
// of it has gathered.
constexpr std::size_t outputLimit = 4096;

std::string cursorPosition(int row, int column) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

std::string scrollingRegion(int top, int bottom) {
  return "\x1b[" + std::to_string(top + 1) + ";" + std::to_string(bottom + 1) + "r";
}

}  // namespace

TerminalDisplay::TerminalDisplay(std::string_view program, TerminalDevice& device, TerminalTraits traits)
    : TerminalScreen(program), device_(device), traits_(traits) {}

// At once, so that the cursor shown for a typed line does not wander over the
// next screen as it is drawn.
void TerminalDisplay::cursorPlaced() {
  if (grid().cursorHidden()) setCursorShown(false);
}

void TerminalDisplay::cellWritten(Position at) {
  if (fits_) draw(at.row, at.column);
}

void TerminalDisplay::areaScrolled(Rectangle changed) {
  if (!fits_) return;
  if (changed.left == 0 && changed.right == displayColumns - 1 && changed.top < changed.bottom) {
    scrollTerminal(changed);
  }
  drawArea(changed);
}

void TerminalDisplay::areaFilled(Rectangle changed) {
  if (fits_) drawArea(changed);
}

void TerminalDisplay::begin() {
  setLive(true);
  if (traits_.cursor != CursorStyle::asFound) output_ += pcCursorShape;
  redraw();
}

void TerminalDisplay::redraw() {
  if (!live()) return;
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
    output_ += sizeNotice(program(), size.columns, size.rows, traits_.multiplexer);
    at_.reset();
  }
}

void TerminalDisplay::flush() {
  if (output_.empty()) return;
  device_.write(output_);
  output_.clear();
}

void TerminalDisplay::showCursor() {
  if (!live()) return;
  if (fits_ && !grid().cursorHidden()) {
    moveTo(grid().cursor());
    colourCursor();
    setCursorShown(true);
  } else {
    setCursorShown(false);
  }
  flush();
}

void TerminalDisplay::writeText(std::string_view text) {
  moveTo(grid().cursor());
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
  if (!live()) return;
  // Drawing that was dropped never reached the terminal.
  if (device_.drawingDropped()) output_.clear();
  // The notice, on the top row, stands where the display would: a cursor on
  // that row leaves the shell's prompt on the line below it.
  const Position cursor = fits_ || grid().cursor().row > 0 ? grid().cursor() : Position{1, 0};
  const bool atLineStart = textAfterDisplay_ ? textEndsLine_ : cursor.column == 0;
  if (textAfterDisplay_) {
    output_ += saveCursor;
    output_ += wholeScrollingRegion;
    output_ += restoreCursor;
  } else {
    output_ += wholeScrollingRegion;
    at_.reset();
    moveTo(cursor);
  }
  output_ += defaultRendition;
  output_ += autowrapOn;
  output_ += cursorGiveBack(traits_.cursor);
  output_ += cursorOn;
  // The scrolling region is whole again, so a cursor on the last row
  // scrolls the whole terminal.
  if (atEnd && !atLineStart) output_ += nextLine;
  device_.writeGiveBack(output_);
  output_.clear();
  setLive(false);
  forgetTerminal();
  cursorShown_ = true;
  cursorColour_.reset();
  autowrapOff_ = false;
}

void TerminalDisplay::draw(int row, int column) {
  const Cell cell = this->cell({row, column});
  std::optional<Cell>& shown = this->shown({row, column});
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
  shownScrolledUp(area.top, area.bottom);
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
    const std::optional<Cell>& shown = this->shown({position.row, column});
    if (!shown || shown->attribute != pen_) return false;
    appendUtf8(gap, cp437Glyphs[shown->code]);
  }
  output_ += gap;
  return true;
}

void TerminalDisplay::setPen(std::uint8_t attribute) {
  if (pen_ == attribute) return;
  output_ += sgrFor(attribute, traits_.colours);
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

// As the PC draws its cursor: in the foreground colour of the cell under it.
void TerminalDisplay::colourCursor() {
  if (traits_.cursor != CursorStyle::shapeAndColour) return;
  const Colour colour = unpackAttribute(cell(grid().cursor()).attribute).foreground;
  if (cursorColour_ == colour) return;
  output_ += cursorColour(rgbOf(colour));
  cursorColour_ = colour;
}

void TerminalDisplay::forgetTerminal() {
  forgetShown();
  at_.reset();
  pen_ = unknownPen;
}

}  // namespace korveld::platform

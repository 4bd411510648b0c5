/*
 * Applies cell, scroll and fill calls to the grid first and then copies just the area it reports
 * as changed into the flat array in screen_; the cursor and border are stored beside it as plain
 * numbers.
 */
#include "platform/web/web_display.hpp"

#include <optional>

namespace korveld::platform {

namespace {

// The code is the low byte: code 0x41 with attribute 0x07 gives 0x0741.
constexpr std::uint16_t packed(Cell cell) { return static_cast<std::uint16_t>(cell.code | cell.attribute << 8); }

}  // namespace

// screen_ starts zeroed, so the grid's initial cells and the cursor are copied in before anyone
// can read it.
WebDisplay::WebDisplay() : screen_{} {
  show(wholeDisplay);
  placeCursor(0, 0);
}

void WebDisplay::placeCursor(int row, int column) {
  grid_.placeCursor(row, column);
  screen_.cursorRow = row;
  screen_.cursorColumn = column;
  screen_.cursorShown = grid_.cursorHidden() ? 0 : 1;
}

void WebDisplay::writeCell(std::uint8_t code, std::uint8_t attribute) {
  if (!grid_.writeCell(code, attribute)) return;
  const Position at = grid_.cursor();
  show({at.row, at.column, at.row, at.column});
}

void WebDisplay::scrollUp(Rectangle area, std::uint8_t attribute) {
  const std::optional<Rectangle> changed = grid_.scrollUp(area, attribute);
  if (!changed) return;
  show(*changed);
  // A scroll of a smaller area leaves the count alone.
  if (*changed == wholeDisplay) ++screen_.scrolls;
}

void WebDisplay::fill(Rectangle area, std::uint8_t attribute) {
  if (const std::optional<Rectangle> changed = grid_.fill(area, attribute)) show(*changed);
}

void WebDisplay::setBorder(std::uint8_t colour) { screen_.border = colour; }

// The grid's cells in the area, where the page reads them.
void WebDisplay::show(Rectangle area) {
  // Both bounds are inclusive, so a single cell has top equal to bottom and left equal to right.
  for (int row = area.top; row <= area.bottom; ++row) {
    const CellGrid::Row& cells = grid_.cells()[static_cast<std::size_t>(row)];
    for (int column = area.left; column <= area.right; ++column) {
      screen_.cells[static_cast<std::size_t>(row * displayColumns + column)] =
          packed(cells[static_cast<std::size_t>(column)]);
    }
  }
}

}  // namespace korveld::platform

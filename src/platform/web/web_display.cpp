/*
 * Keeps the screen as one row-by-row array of packed cells that every drawing call changes in
 * place. The rectangle operations clip their area first, because at and blank check no bounds.
 * cursorShown does double duty: it tells the page whether to show the cursor and tells writeCell
 * whether the position may be written.
 */
#include "platform/web/web_display.hpp"

#include <algorithm>
#include <optional>

#include "platform/cell_grid.hpp"

namespace korveld::platform {

namespace {

constexpr std::uint16_t packed(std::uint8_t code, std::uint8_t attribute) {
  // Code 0x41 with attribute 0x07 gives 0x0741.
  return static_cast<std::uint16_t>(code | attribute << 8);
}

constexpr Cell blankCell{};

}  // namespace

WebDisplay::WebDisplay() : screen_{} {
  screen_.cells.fill(packed(blankCell.code, blankCell.attribute));
  placeCursor(0, 0);
}

std::uint16_t& WebDisplay::at(int row, int column) {
  return screen_.cells[static_cast<std::size_t>(row * displayColumns + column)];
}

void WebDisplay::placeCursor(int row, int column) {
  // The position is kept even when it lies off the display; only cursorShown tells the difference.
  screen_.cursorRow = row;
  screen_.cursorColumn = column;
  screen_.cursorShown = isOnDisplay(row, column) ? 1 : 0;
}

void WebDisplay::writeCell(std::uint8_t code, std::uint8_t attribute) {
  if (screen_.cursorShown != 0) at(screen_.cursorRow, screen_.cursorColumn) = packed(code, attribute);
}

void WebDisplay::scrollUp(Rectangle area, std::uint8_t attribute) {
  const std::optional<Rectangle> inArea = clippedToDisplay(area);
  if (!inArea) return;
  // Going downwards, each row is read before it is overwritten. An area one row high skips the
  // loop and is only blanked.
  for (int row = inArea->top; row < inArea->bottom; ++row) {
    // The right column is inclusive, so the end pointer is one past it.
    std::copy(&at(row + 1, inArea->left), &at(row + 1, inArea->right) + 1, &at(row, inArea->left));
  }
  blank({inArea->bottom, inArea->left, inArea->bottom, inArea->right}, attribute);
  // Tested after clipping, so an area larger than the display counts as whole too.
  const bool whole = inArea->top == 0 && inArea->left == 0 && inArea->bottom == displayRows - 1 &&
                     inArea->right == displayColumns - 1;
  if (whole) ++screen_.scrolls;
}

void WebDisplay::fill(Rectangle area, std::uint8_t attribute) {
  const std::optional<Rectangle> inArea = clippedToDisplay(area);
  if (inArea) blank(*inArea, attribute);
}

// An area already clipped to the display.
void WebDisplay::blank(Rectangle area, std::uint8_t attribute) {
  for (int row = area.top; row <= area.bottom; ++row) {
    std::fill(&at(row, area.left), &at(row, area.right) + 1, packed(' ', attribute));
  }
}

void WebDisplay::setBorder(std::uint8_t colour) { screen_.border = colour; }

}  // namespace korveld::platform

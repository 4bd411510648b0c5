/*
 * Keeps a grid of character and attribute cells with one cursor. Scrolling and filling first clip
 * their rectangle, whose edges are inclusive, and return the part they changed, or nullopt if none
 * of it is on the display. writeCell uses the position placeCursor stored and does not advance it.
 */
#include "platform/cell_grid.hpp"

#include <algorithm>

namespace korveld::platform {

namespace {

std::size_t index(int rowOrColumn) { return static_cast<std::size_t>(rowOrColumn); }

}  // namespace

std::optional<Rectangle> clippedToDisplay(Rectangle area) {
  area.top = std::max(area.top, 0);
  area.left = std::max(area.left, 0);
  area.bottom = std::min(area.bottom, displayRows - 1);
  area.right = std::min(area.right, displayColumns - 1);
  if (area.top > area.bottom || area.left > area.right) return std::nullopt;
  return area;
}

void CellGrid::placeCursor(int row, int column) {
  // A position off the display is not stored; it hides the cursor, and writeCell then refuses
  // until a later placement succeeds.
  cursorHidden_ = !isOnDisplay(row, column);
  if (!cursorHidden_) cursor_ = {row, column};
}

bool CellGrid::writeCell(std::uint8_t code, std::uint8_t attribute) {
  if (cursorHidden_) return false;
  cells_[index(cursor_.row)][index(cursor_.column)] = {code, attribute};
  return true;
}

std::optional<Rectangle> CellGrid::scrollUp(Rectangle area, std::uint8_t attribute) {
  const std::optional<Rectangle> inArea = clippedToDisplay(area);
  if (!inArea) return std::nullopt;
  // Top to bottom, so that each row is copied up before it is overwritten: for rows 2 to 4, 3 goes
  // to 2, 4 to 3, then 4 is blanked. A one-row area is only blanked.
  for (int row = inArea->top; row < inArea->bottom; ++row) {
    const Row& below = cells_[index(row + 1)];
    std::copy(below.begin() + inArea->left, below.begin() + inArea->right + 1,
              cells_[index(row)].begin() + inArea->left);
  }
  blank(inArea->bottom, inArea->left, inArea->right, attribute);
  return inArea;
}

std::optional<Rectangle> CellGrid::fill(Rectangle area, std::uint8_t attribute) {
  const std::optional<Rectangle> inArea = clippedToDisplay(area);
  if (!inArea) return std::nullopt;
  for (int row = inArea->top; row <= inArea->bottom; ++row) blank(row, inArea->left, inArea->right, attribute);
  return inArea;
}

void CellGrid::blank(int row, int left, int right, std::uint8_t attribute) {
  Row& cells = cells_[index(row)];
  std::fill(cells.begin() + left, cells.begin() + right + 1, Cell{32, attribute});
}

}  // namespace korveld::platform

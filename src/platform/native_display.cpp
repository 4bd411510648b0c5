/*
 * Applies each display call to the cell grid first, then passes what changed to a drawing hook, so
 * the hook finds the new contents in the grid. A second record holds the cells last noted as
 * drawn, with nothing where that is unknown, and comparing the two tells whether a row needs
 * drawing.
 */
#include "platform/native_display.hpp"

#include <algorithm>

namespace korveld::platform {

namespace {

std::size_t index(int rowOrColumn) { return static_cast<std::size_t>(rowOrColumn); }

}  // namespace

void NativeDisplay::use() {
  // May still leave live_ false, so callers test it again: the grid is then updated but nothing is
  // drawn.
  if (!live_) take_();
}

void NativeDisplay::placeCursor(int row, int column) {
  use();
  grid_.placeCursor(row, column);
  if (live_) cursorPlaced();
}

void NativeDisplay::writeCell(std::uint8_t code, std::uint8_t attribute) {
  use();
  if (grid_.writeCell(code, attribute) && live_) cellWritten(grid_.cursor());
}

void NativeDisplay::scrollUp(Rectangle area, std::uint8_t attribute) {
  use();
  const std::optional<Rectangle> changed = grid_.scrollUp(area, attribute);
  if (changed && live_) areaScrolled(*changed);
}

void NativeDisplay::fill(Rectangle area, std::uint8_t attribute) {
  use();
  const std::optional<Rectangle> changed = grid_.fill(area, attribute);
  if (changed && live_) areaFilled(*changed);
}

void NativeDisplay::setBorder(std::uint8_t) { use(); }

const Cell& NativeDisplay::cell(Position at) const { return grid_.cells()[index(at.row)][index(at.column)]; }

std::optional<Cell>& NativeDisplay::shown(Position at) { return shown_[index(at.row)][index(at.column)]; }

bool NativeDisplay::rowShown(int row) const {
  const CellGrid::Row& cells = grid_.cells()[index(row)];
  const ShownRow& shown = shown_[index(row)];
  // An empty entry equals no cell, so a forgotten row counts as not shown, even if blank.
  return std::equal(cells.begin(), cells.end(), shown.begin(),
                    [](const Cell& cell, const std::optional<Cell>& seen) { return seen == cell; });
}

void NativeDisplay::rowDrawn(int row) {
  const CellGrid::Row& cells = grid_.cells()[index(row)];
  std::copy(cells.begin(), cells.end(), shown_[index(row)].begin());
}

void NativeDisplay::shownScrolledUp(int top, int bottom) {
  // Going downwards reads each row before overwriting it: with 3 and 5, row 3 takes 4, 4 takes 5,
  // and 5 is forgotten.
  for (int row = top; row < bottom; ++row) shown_[index(row)] = shown_[index(row + 1)];
  shown_[index(bottom)].fill(std::nullopt);
}

void NativeDisplay::forgetShown() {
  for (auto& row : shown_) row.fill(std::nullopt);
}

}  // namespace korveld::platform

/*
 * Exercises the grid of text cells: filling and scrolling an area, a cursor placed off the
 * display, and the starting state. The two area tests share one table, which pairs the rectangle
 * asked for with the part of it that lies on the display. Each case starts from a grid whose cells
 * name their own place, runs one operation and then compares the whole display, so that a change
 * outside the area shows as well as a wrong cell inside it.
 */
#include "platform/cell_grid.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korveld::platform {
namespace {

// Rectangle edges are inclusive, so areas end at the last row and column and not at the counts.
constexpr int lastRow = displayRows - 1;
constexpr int lastColumn = displayColumns - 1;
// Differs from the plain attribute 0x07 of a fresh grid, so a write there can be told from an
// untouched cell.
constexpr std::uint8_t blue = 0x1F;

// Turns an area into words, so that a failed comparison prints its coordinates, or "nothing" for
// an empty one.
std::string text(const std::optional<Rectangle>& area) {
  if (!area) return "nothing";
  return std::to_string(area->top) + "," + std::to_string(area->left) + " to " + std::to_string(area->bottom) + "," +
         std::to_string(area->right);
}

// Each cell names its place, its code the column and its attribute the row,
// so that a moved cell shows where it came from.
Cell numberedCell(int row, int column) { return {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)}; }

// Places the cursor before each write, so the result does not depend on where a write leaves it.
// Rows and columns must fit in a byte, or two cells could carry the same value.
CellGrid numbered() {
  CellGrid grid;
  for (int row = 0; row < displayRows; ++row) {
    for (int column = 0; column < displayColumns; ++column) {
      grid.placeCursor(row, column);
      const Cell cell = numberedCell(row, column);
      grid.writeCell(cell.code, cell.attribute);
    }
  }
  return grid;
}

Cell at(const CellGrid& grid, int row, int column) {
  return grid.cells()[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// An empty area holds no cell, so in those cases the tests expect the whole grid to stay as it
// was.
bool inside(const std::optional<Rectangle>& area, int row, int column) {
  return area && row >= area->top && row <= area->bottom && column >= area->left && column <= area->right;
}

// The changed area is both what the operation must return and the only place where cells may
// differ afterwards.
struct AreaCase {
  const char* name;
  Rectangle asked;
  std::optional<Rectangle> changed;
};

// Each edge is clipped on its own: columns 70 to 90 become 70 to the last one while rows 2 to 5
// stay. An area whose bottom lies above its top, or whose right edge lies before its left, counts
// as empty and is not turned round.
const AreaCase areaCases[] = {
    {"the whole display", {0, 0, lastRow, lastColumn}, Rectangle{0, 0, lastRow, lastColumn}},
    {"one cell in the corner", {lastRow, lastColumn, lastRow, lastColumn}, Rectangle{lastRow, lastColumn, lastRow, lastColumn}},
    {"one row", {3, 0, 3, lastColumn}, Rectangle{3, 0, 3, lastColumn}},
    {"past every edge", {-4, -9, displayRows + 2, displayColumns + 30}, Rectangle{0, 0, lastRow, lastColumn}},
    {"past the right edge", {2, 70, 5, 90}, Rectangle{2, 70, 5, lastColumn}},
    {"past the top edge", {-3, 10, 1, 12}, Rectangle{0, 10, 1, 12}},
    {"wholly below", {displayRows, 0, displayRows + 3, lastColumn}, std::nullopt},
    {"wholly to the right", {0, displayColumns, lastRow, displayColumns + 9}, std::nullopt},
    {"upside down", {6, 0, 5, lastColumn}, std::nullopt},
    {"right to left", {0, 9, lastRow, 8}, std::nullopt},
};

TEST(CellGrid, FillBlanksTheAreaOnTheDisplayAndNothingElse) {
  for (const AreaCase& c : areaCases) {
    CellGrid grid = numbered();
    const std::optional<Rectangle> changed = grid.fill(c.asked, blue);
    EXPECT_EQ(text(changed), text(c.changed)) << c.name;
    for (int row = 0; row < displayRows; ++row) {
      for (int column = 0; column < displayColumns; ++column) {
        const Cell expected = inside(c.changed, row, column) ? Cell{32, blue} : numberedCell(row, column);
        ASSERT_EQ(at(grid, row, column), expected) << c.name << " at " << row << "," << column;
      }
    }
  }
}

TEST(CellGrid, ScrollUpMovesTheRowsOfTheAreaAndBlanksItsBottomRow) {
  for (const AreaCase& c : areaCases) {
    CellGrid grid = numbered();
    const std::optional<Rectangle> changed = grid.scrollUp(c.asked, blue);
    EXPECT_EQ(text(changed), text(c.changed)) << c.name;
    for (int row = 0; row < displayRows; ++row) {
      for (int column = 0; column < displayColumns; ++column) {
        Cell expected = numberedCell(row, column);
        if (inside(c.changed, row, column)) {
          // Works on the clipped area: rows -3 to 1 become 0 to 1, so row 0 takes columns 10 to 12
          // of row 1, and row 1 is blanked. An area of one row is its own bottom row and is only
          // blanked.
          expected = row == c.changed->bottom ? Cell{32, blue} : numberedCell(row + 1, column);
        }
        ASSERT_EQ(at(grid, row, column), expected) << c.name << " at " << row << "," << column;
      }
    }
  }
}

TEST(CellGrid, ACursorOffTheDisplayHidesItWritesNothingAndKeepsItsLastPlace) {
  struct Case {
    const char* name;
    int row;
    int column;
  };
  const Case offDisplay[] = {
      {"past the last column", lastRow, displayColumns + 9}, {"just past the last column", 0, displayColumns},
      {"below the last row", displayRows, 0},               {"left of the first column", 4, -1},
      {"above the first row", -1, 4},
  };
  for (const Case& c : offDisplay) {
    CellGrid grid;
    // Writes in the corner first, so that the refused write has a known cell to leave alone. The
    // later check of the place also shows that writing a cell does not move the cursor.
    grid.placeCursor(lastRow, lastColumn);
    ASSERT_TRUE(grid.writeCell('a', blue));
    grid.placeCursor(c.row, c.column);
    EXPECT_TRUE(grid.cursorHidden()) << c.name;
    EXPECT_FALSE(grid.writeCell('b', blue)) << c.name;
    EXPECT_EQ(grid.cursor(), (Position{lastRow, lastColumn})) << c.name;
    EXPECT_EQ(at(grid, lastRow, lastColumn), (Cell{'a', blue})) << c.name;
    grid.placeCursor(lastRow, 0);
    EXPECT_FALSE(grid.cursorHidden()) << c.name << ", placed on the display again";
  }
}

// A fresh grid refuses a write until the cursor has been placed on the display.
TEST(CellGrid, StartsBlankWithTheCursorHidden) {
  CellGrid grid;
  EXPECT_TRUE(grid.cursorHidden());
  EXPECT_FALSE(grid.writeCell('a', blue));
  for (const CellGrid::Row& row : grid.cells()) {
    for (const Cell& cell : row) ASSERT_EQ(cell, (Cell{32, plainAttribute}));
  }
}

}  // namespace
}  // namespace korveld::platform

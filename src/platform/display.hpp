// The text display the console draws on: 25 rows by 80 columns of cells, each
// an 8-bit character code and an 8-bit colour attribute.
#pragma once

#include <cstdint>

namespace korveld::platform {

inline constexpr int displayRows = 25;
inline constexpr int displayColumns = 80;

// Where the console parks the display cursor to hide it: past the last column.
inline constexpr int hiddenCursorRow = 24;
inline constexpr int hiddenCursorColumn = 89;

// A blank in light grey on black until written.
struct Cell {
  std::uint8_t code = 32;
  std::uint8_t attribute = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Rectangle {
  int top;
  int left;
  int bottom;  // inclusive
  int right;   // inclusive
};

class Display {
 public:
  virtual ~Display() = default;

  // A column past the last one hides the cursor.
  virtual void placeCursor(int row, int column) = 0;
  // Into the cell under the display cursor; the cursor does not move.
  virtual void writeCell(std::uint8_t code, std::uint8_t attribute) = 0;
  // Rows move up by one inside the rectangle; its bottom row becomes blanks.
  virtual void scrollUp(Rectangle area, std::uint8_t attribute) = 0;
  virtual void fill(Rectangle area, std::uint8_t attribute) = 0;
  virtual void setBorder(std::uint8_t colour) = 0;
};

}  // namespace korveld::platform

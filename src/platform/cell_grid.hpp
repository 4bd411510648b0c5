// The display's 25 rows by 80 columns of cells and its logical cursor, as
// every realisation keeps them, whatever it then draws them on. Each change
// says what it changed, so that a realisation draws only that.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/display.hpp"

namespace korveld::platform {

struct Position {
  int row;
  int column;
  friend constexpr bool operator==(const Position&, const Position&) = default;
};

// The part of the area that is on the display, or nothing when none is: an
// area may reach past the display's edges, and only its cells there change.
std::optional<Rectangle> clippedToDisplay(Rectangle area);

class CellGrid {
 public:
  using Row = std::array<Cell, displayColumns>;
  using Cells = std::array<Row, displayRows>;

  // A place that is not on the display hides the cursor and leaves it where
  // it was last shown, which is where text after the display starts.
  void placeCursor(int row, int column);
  bool cursorHidden() const { return cursorHidden_; }
  Position cursor() const { return cursor_; }

  // Whether the cell under the cursor was written: not while it is hidden.
  bool writeCell(std::uint8_t code, std::uint8_t attribute);
  // The area clipped to the display, whose cells changed, or nothing.
  std::optional<Rectangle> scrollUp(Rectangle area, std::uint8_t attribute);
  std::optional<Rectangle> fill(Rectangle area, std::uint8_t attribute);

  const Cells& cells() const { return cells_; }

 private:
  void blank(int row, int left, int right, std::uint8_t attribute);

  Cells cells_{};
  Position cursor_{0, 0};
  // Until a place on the display is given, written cells go nowhere.
  bool cursorHidden_ = true;
};

}  // namespace korveld::platform

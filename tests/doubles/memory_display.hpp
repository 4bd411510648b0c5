// A display held in memory, for tests: the cells, the cursor and the border.
#pragma once

#include <cstdint>
#include <string>

#include "platform/cell_grid.hpp"
#include "platform/display.hpp"

namespace korveld::platform {

class MemoryDisplay final : public Display {
 public:
  MemoryDisplay();

  void placeCursor(int row, int column) override;
  void writeCell(std::uint8_t code, std::uint8_t attribute) override;
  void scrollUp(Rectangle area, std::uint8_t attribute) override;
  void fill(Rectangle area, std::uint8_t attribute) override;
  void setBorder(std::uint8_t colour) override;

  const Cell& cell(int row, int column) const;
  // The codes of one row, trailing blanks removed.
  std::string rowText(int row) const;
  // Where the cursor was placed last, even where that hides it.
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorShown() const { return !grid_.cursorHidden(); }
  int border() const { return border_; }
  int cursorPlacements() const { return cursorPlacements_; }

 private:
  CellGrid grid_;
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  int border_ = 0;
  int cursorPlacements_ = 0;
};

}  // namespace korveld::platform

// A display held in memory, for tests: the cells, the cursor and the border.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/display.hpp"

namespace korveld::platform {

class MemoryDisplay final : public Display {
 public:
  void placeCursor(int row, int column) override;
  void writeCell(std::uint8_t code, std::uint8_t attribute) override;
  void scrollUp(Rectangle area, std::uint8_t attribute) override;
  void fill(Rectangle area, std::uint8_t attribute) override;
  void setBorder(std::uint8_t colour) override;

  const Cell& cell(int row, int column) const;
  // The codes of one row, trailing blanks removed.
  std::string rowText(int row) const;
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorShown() const { return isOnDisplay(cursorRow_, cursorColumn_); }
  int border() const { return border_; }
  int cursorPlacements() const { return cursorPlacements_; }

 private:
  std::array<std::array<Cell, displayColumns>, displayRows> cells_{};
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  int border_ = 0;
  int cursorPlacements_ = 0;
};

}  // namespace korveld::platform

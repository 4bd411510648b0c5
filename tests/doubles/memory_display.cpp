#include "doubles/memory_display.hpp"

namespace korveld::platform {

// The cursor stands shown at the top-left before anything places it, so
// that a test sees a cell written even without a placement.
MemoryDisplay::MemoryDisplay() { grid_.placeCursor(0, 0); }

void MemoryDisplay::placeCursor(int row, int column) {
  grid_.placeCursor(row, column);
  cursorRow_ = row;
  cursorColumn_ = column;
  ++cursorPlacements_;
}

void MemoryDisplay::writeCell(std::uint8_t code, std::uint8_t attribute) { grid_.writeCell(code, attribute); }

void MemoryDisplay::scrollUp(Rectangle area, std::uint8_t attribute) { grid_.scrollUp(area, attribute); }

void MemoryDisplay::fill(Rectangle area, std::uint8_t attribute) { grid_.fill(area, attribute); }

void MemoryDisplay::setBorder(std::uint8_t colour) { border_ = colour; }

const Cell& MemoryDisplay::cell(int row, int column) const {
  return grid_.cells().at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

std::string MemoryDisplay::rowText(int row) const {
  std::string text;
  for (const Cell& c : grid_.cells().at(static_cast<std::size_t>(row))) text.push_back(static_cast<char>(c.code));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace korveld::platform

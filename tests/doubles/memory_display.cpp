#include "doubles/memory_display.hpp"

namespace korveld::platform {

void MemoryDisplay::placeCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
  ++cursorPlacements_;
}

void MemoryDisplay::writeCell(std::uint8_t code, std::uint8_t attribute) {
  if (cursorShown()) {
    cells_.at(static_cast<std::size_t>(cursorRow_)).at(static_cast<std::size_t>(cursorColumn_)) = {code, attribute};
  }
}

void MemoryDisplay::scrollUp(Rectangle area, std::uint8_t attribute) {
  for (int row = area.top; row < area.bottom; ++row) {
    for (int column = area.left; column <= area.right; ++column) {
      cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
          cells_[static_cast<std::size_t>(row + 1)][static_cast<std::size_t>(column)];
    }
  }
  fill({area.bottom, area.left, area.bottom, area.right}, attribute);
}

void MemoryDisplay::fill(Rectangle area, std::uint8_t attribute) {
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int column = area.left; column <= area.right; ++column) {
      cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = {32, attribute};
    }
  }
}

void MemoryDisplay::setBorder(std::uint8_t colour) { border_ = colour; }

const Cell& MemoryDisplay::cell(int row, int column) const {
  return cells_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

std::string MemoryDisplay::rowText(int row) const {
  std::string text;
  for (const Cell& c : cells_.at(static_cast<std::size_t>(row))) text.push_back(static_cast<char>(c.code));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace korveld::platform

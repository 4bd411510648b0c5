#include "platform/web/web_display.hpp"

#include <algorithm>

namespace korveld::platform {

namespace {

constexpr std::uint16_t packed(std::uint8_t code, std::uint8_t attribute) {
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
  screen_.cursorRow = row;
  screen_.cursorColumn = column;
  // A column past the last one hides the cursor.
  screen_.cursorShown = column < displayColumns ? 1 : 0;
}

void WebDisplay::writeCell(std::uint8_t code, std::uint8_t attribute) {
  if (screen_.cursorShown != 0) at(screen_.cursorRow, screen_.cursorColumn) = packed(code, attribute);
}

void WebDisplay::scrollUp(Rectangle area, std::uint8_t attribute) {
  for (int row = area.top; row < area.bottom; ++row) {
    std::copy(&at(row + 1, area.left), &at(row + 1, area.right) + 1, &at(row, area.left));
  }
  fill({area.bottom, area.left, area.bottom, area.right}, attribute);
  const bool whole = area.top == 0 && area.left == 0 && area.bottom == displayRows - 1 && area.right == displayColumns - 1;
  if (whole) ++screen_.scrolls;
}

void WebDisplay::fill(Rectangle area, std::uint8_t attribute) {
  for (int row = area.top; row <= area.bottom; ++row) {
    std::fill(&at(row, area.left), &at(row, area.right) + 1, packed(' ', attribute));
  }
}

void WebDisplay::setBorder(std::uint8_t colour) { screen_.border = colour; }

}  // namespace korveld::platform

// The text display the console draws on: 25 rows by 80 columns of cells, each
// an 8-bit character code and an 8-bit colour attribute. Each realisation is
// in a wing of its own (platform/terminal, platform/web, platform/windows),
// the tests' in tests/doubles; what they all share stays on this floor.
#pragma once

#include <cstdint>

namespace korveld::platform {

inline constexpr int displayRows = 25;
inline constexpr int displayColumns = 80;

// Whether a cursor placed there shows, and so where writeCell writes: only
// on the display. Placed anywhere else (past the last column, say) it is
// hidden and a written cell goes nowhere.
constexpr bool isOnDisplay(int row, int column) {
  return row >= 0 && row < displayRows && column >= 0 && column < displayColumns;
}

// The PC palette in its own order, which is not a terminal's: blue is 1 and
// red 4. The upper eight are the intense forms of the lower eight.
enum class Colour : std::uint8_t {
  black, blue, green, cyan, red, magenta, brown, lightGrey,
  darkGrey, lightBlue, lightGreen, lightCyan, lightRed, lightMagenta, yellow, white,
};

constexpr bool isIntense(Colour colour) { return (static_cast<unsigned>(colour) & 0x08) != 0; }
constexpr Colour withoutIntensity(Colour colour) { return static_cast<Colour>(static_cast<unsigned>(colour) & 0x07); }

// The colour attribute byte of a cell: the foreground in bits 0 to 3 (bit 3
// its intensity), the background in bits 4 to 6 (so never intense) and blink
// in bit 7.
struct Attribute {
  Colour foreground = Colour::lightGrey;
  Colour background = Colour::black;
  bool blink = false;

  friend constexpr bool operator==(const Attribute&, const Attribute&) = default;
};

// An intense background loses its intensity: the byte has no room for it.
constexpr std::uint8_t packAttribute(Attribute attribute) {
  return static_cast<std::uint8_t>((attribute.blink ? 0x80U : 0U) |
                                   static_cast<unsigned>(withoutIntensity(attribute.background)) << 4 |
                                   static_cast<unsigned>(attribute.foreground));
}

constexpr Attribute unpackAttribute(std::uint8_t attribute) {
  return {static_cast<Colour>(attribute & 0x0F), static_cast<Colour>((attribute >> 4) & 0x07), (attribute & 0x80) != 0};
}

// Light grey on black: how a display starts and how the console starts to write.
inline constexpr std::uint8_t plainAttribute = packAttribute({});

struct Cell {
  std::uint8_t code = 32;  // a blank
  std::uint8_t attribute = plainAttribute;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Rectangle {
  int top;
  int left;
  int bottom;  // inclusive
  int right;   // inclusive

  friend constexpr bool operator==(const Rectangle&, const Rectangle&) = default;
};

inline constexpr Rectangle wholeDisplay{0, 0, displayRows - 1, displayColumns - 1};

class Display {
 public:
  virtual ~Display() = default;

  // A place that is not on the display hides the cursor (isOnDisplay).
  virtual void placeCursor(int row, int column) = 0;
  // Into the cell under the display cursor; the cursor does not move.
  virtual void writeCell(std::uint8_t code, std::uint8_t attribute) = 0;
  // Rows move up by one inside the rectangle; its bottom row becomes blanks.
  virtual void scrollUp(Rectangle area, std::uint8_t attribute) = 0;
  virtual void fill(Rectangle area, std::uint8_t attribute) = 0;
  virtual void setBorder(std::uint8_t colour) = 0;
};

}  // namespace korveld::platform

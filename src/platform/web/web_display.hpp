// The display in the page: the display's grid of cells, copied where it
// changed to where the page's script reads them straight from the module's
// memory, each the code plus 256 times the attribute, with the display cursor
// and the border beside them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/cell_grid.hpp"
#include "platform/display.hpp"

namespace korveld::platform {

// Read by the page's script at the offsets that webGeometry gives it.
struct WebScreen {
  std::array<std::uint16_t, displayRows * displayColumns> cells;
  std::int32_t cursorRow;
  std::int32_t cursorColumn;
  // Whether the display shows the cursor where it stands: the display's own
  // decision, which the page follows rather than makes again.
  std::int32_t cursorShown;
  std::int32_t border;
  // How many times the whole screen has moved up by a row, so that the page
  // can tell the lines a scroll moved from the lines the program printed;
  // it counts modulo 2^32, the page takes differences.
  std::uint32_t scrolls;
};

// The screen's shape and where its parts are in WebScreen, in bytes, so that
// the page takes the numbers from here and writes none of them again.
struct WebGeometry {
  std::int32_t rows;
  std::int32_t columns;
  std::int32_t cursorRow;
  std::int32_t cursorColumn;
  std::int32_t cursorShown;
  std::int32_t border;
  std::int32_t scrolls;
};

inline constexpr WebGeometry webGeometry{displayRows,
                                         displayColumns,
                                         offsetof(WebScreen, cursorRow),
                                         offsetof(WebScreen, cursorColumn),
                                         offsetof(WebScreen, cursorShown),
                                         offsetof(WebScreen, border),
                                         offsetof(WebScreen, scrolls)};

class WebDisplay final : public Display {
 public:
  WebDisplay();

  void placeCursor(int row, int column) override;
  void writeCell(std::uint8_t code, std::uint8_t attribute) override;
  void scrollUp(Rectangle area, std::uint8_t attribute) override;
  void fill(Rectangle area, std::uint8_t attribute) override;
  void setBorder(std::uint8_t colour) override;

  const WebScreen& screen() const { return screen_; }

 private:
  void show(Rectangle area);

  CellGrid grid_;
  WebScreen screen_;
};

}  // namespace korveld::platform

// The display in the page: the cells held where the page's script reads them
// straight from the module's memory, each the code plus 256 times the
// attribute, with the display cursor and the border beside them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/display.hpp"

namespace korveld::platform {

// Laid out for the page's script, which knows these offsets.
struct WebScreen {
  std::array<std::uint16_t, displayRows * displayColumns> cells;
  std::int32_t cursorRow;
  std::int32_t cursorColumn;
  std::int32_t border;
};
static_assert(offsetof(WebScreen, cursorRow) == 4000 && offsetof(WebScreen, border) == 4008);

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
  std::uint16_t& at(int row, int column);

  WebScreen screen_;
};

}  // namespace korveld::platform

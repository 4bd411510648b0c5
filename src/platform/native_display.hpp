// The skeleton of a native wing's display, drawn on a screen (a terminal, a
// console) that becomes the program's at the first use. It keeps its own
// grid of the cells, so that it can draw itself again whole when the screen
// changed under it, and a copy of what the screen shows, so that it sends
// only what changed. The wing draws, at once or at flush.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/cell_grid.hpp"
#include "platform/display.hpp"

namespace korveld::platform {

class NativeDisplay : public Display {
 public:
  // The program's name, which must outlive the display, begins the notice on
  // a screen too small.
  explicit NativeDisplay(std::string_view program) : program_(program) {}

  // `take` runs before anything reaches the screen while it is not ours; the
  // wing makes the display live when the screen becomes ours.
  void takenBy(std::function<void()> take) { take_ = std::move(take); }

  void placeCursor(int row, int column) final;
  void writeCell(std::uint8_t code, std::uint8_t attribute) final;
  void scrollUp(Rectangle area, std::uint8_t attribute) final;
  void fill(Rectangle area, std::uint8_t attribute) final;
  // A terminal or a console has no border.
  void setBorder(std::uint8_t colour) final;

  // What has been drawn so far reaches the screen.
  virtual void flush() = 0;

 protected:
  // While the display is live, after the cursor was placed and after cells
  // changed, for a wing that draws at once.
  virtual void cursorPlaced() {}
  virtual void cellWritten(Position) {}
  virtual void areaScrolled(Rectangle) {}
  virtual void areaFilled(Rectangle) {}

  std::string_view program() const { return program_; }
  const CellGrid& grid() const { return grid_; }
  const Cell& cell(Position at) const;
  bool live() const { return live_; }
  void setLive(bool live) { live_ = live; }

  // What the screen shows; empty where it is not known.
  std::optional<Cell>& shown(Position at);
  bool rowShown(int row) const;
  void rowDrawn(int row);
  // Inside the rows from `top` to `bottom`, as the screen scrolled them up.
  void shownScrolledUp(int top, int bottom);
  void forgetShown();

 private:
  using ShownRow = std::array<std::optional<Cell>, displayColumns>;

  void use();

  std::string_view program_;
  std::function<void()> take_;
  CellGrid grid_;
  std::array<ShownRow, displayRows> shown_{};
  bool live_ = false;
};

}  // namespace korveld::platform

// The display drawn on a terminal: its top-left 25 rows by 80 columns. The
// display keeps its own grid of the cells, so that it can draw itself again
// whole when the terminal was resized or someone else wrote on it, and a copy
// of what the terminal shows, so that it sends only what changes. Output is
// buffered until flush, or until a few kilobytes have gathered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/terminal_device.hpp"
#include "platform/terminal/terminal_screen.hpp"
#include "platform/terminal/terminal_traits.hpp"

namespace korveld::platform {

class TerminalDisplay final : public TerminalScreen {
 public:
  TerminalDisplay(std::string_view program, TerminalDevice& device, TerminalTraits traits);

  // The terminal is ours from now on: autowrap off (the bottom-right cell
  // must never scroll it), no cursor, the PC's cursor shape for when it
  // shows, and the display drawn whole.
  void begin() override;
  // Draws the whole display again, or a one-line notice while the terminal is
  // smaller than the display.
  void redraw() override;
  void flush() override;
  // Before the program waits for a key: the terminal's cursor stands on the
  // logical cursor, or is hidden when the hidden position was placed last;
  // shown, it takes the colour of the text under it.
  void showCursor() override;
  void writeText(std::string_view text) override;
  // The cursor shown at the logical cursor (or after the text written last),
  // in the terminal's own shape and colour, the terminal's renditions,
  // autowrap and scrolling region as a shell expects them; the screen stays as it is. At the end, a cursor that is
  // not at the start of a line moves to the start of the next one, so that
  // the shell's prompt gets a line of its own.
  void giveBack(bool atEnd) override;

 private:
  static constexpr int unknownPen = -2;
  static constexpr int defaultPen = -1;

  void cursorPlaced() override;
  void cellWritten(Position at) override;
  void areaScrolled(Rectangle changed) override;
  void areaFilled(Rectangle changed) override;
  void draw(int row, int column);
  void drawArea(Rectangle area);
  void scrollTerminal(Rectangle area);
  void moveTo(Position position);
  bool rewriteGapTo(Position position);
  void setPen(std::uint8_t attribute);
  void setDefaultPen();
  void setCursorShown(bool shown);
  void colourCursor();
  void forgetTerminal();

  TerminalDevice& device_;
  TerminalTraits traits_;

  // What is known of the terminal beside its cells; empty where it is not known.
  std::optional<Position> at_;
  int pen_ = unknownPen;
  bool cursorShown_ = true;
  std::optional<Colour> cursorColour_;
  bool autowrapOff_ = false;
  bool textAfterDisplay_ = false;
  bool textEndsLine_ = false;
  bool fits_ = false;
  std::string output_;
};

}  // namespace korveld::platform

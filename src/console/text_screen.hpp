// The console's one screen model: the logical cursor, the current colour
// attribute and the cursor's visibility, on a window that is always the whole
// display. It keeps no copy of the cells; it only writes, scrolls and clears
// through the display. Its two ends of a run, a waiting Ctrl-C and a setColor
// out of range, unwind as a ProgramEnd and a RuntimeError.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/display.hpp"
#include "platform/keyboard.hpp"

namespace korveld::console {

class TextScreen {
 public:
  // The keyboard only for the Ctrl-C poll.
  TextScreen(platform::Display& display, platform::Keyboard& keyboard) : display_(display), keyboard_(keyboard) {}

  // For the designer.
  void clearScreen();
  void setColor(std::int16_t foreground, std::int16_t background, std::int16_t border);
  void printText(std::string_view text);
  void printChar(std::uint8_t code);

  // For the rest of the console.
  void putChar(std::uint8_t code);
  void newLine();
  void cursorBack();
  void updateCursor();
  void setCursorVisible(bool visible);
  void resetScreen();

  static constexpr std::uint8_t startAttribute = platform::plainAttribute;

  std::uint8_t cursorRow = 0;
  std::uint8_t cursorColumn = 0;
  std::uint8_t attribute = startAttribute;
  bool cursorVisible = false;

 private:
  class Bracket;
  void pollForCtrlC();
  void placeDisplayCursor();
  void advanceLine();
  void stepBack();

  platform::Display& display_;
  platform::Keyboard& keyboard_;
};

}  // namespace korveld::console

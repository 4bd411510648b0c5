// The console's one screen model: the window, the logical cursor, the current
// colour attribute and the cursor's visibility. It keeps no copy of the cells;
// it only writes, scrolls and clears through the display.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/display.hpp"
#include "platform/host.hpp"
#include "platform/keyboard.hpp"

namespace korveld {

class TextScreen {
 public:
  TextScreen(platform::Display& display, platform::Keyboard& keyboard, platform::Host& host);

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

  platform::Keyboard& keyboard() { return keyboard_; }
  platform::Host& host() { return host_; }

  static constexpr std::uint8_t startAttribute = platform::plainAttribute;

  // The window always covers the whole display.
  std::uint8_t windowTop = 0;
  std::uint8_t windowLeft = 0;
  std::uint8_t windowBottom = platform::displayRows - 1;
  std::uint8_t windowRight = platform::displayColumns - 1;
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
  platform::Rectangle window() const;

  platform::Display& display_;
  platform::Keyboard& keyboard_;
  platform::Host& host_;
};

}  // namespace korveld

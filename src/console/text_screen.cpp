/*
 * Turns characters and control codes into cell writes, scrolls and cursor moves on the display.
 * Text passes through putChar one character at a time, and each one first polls the keyboard, so
 * output can end the run by an exception. putChar, newLine and cursorBack hold a Bracket while
 * advanceLine or stepBack moves the logical cursor; those two leave the display cursor alone and
 * rely on the Bracket to bring it along.
 */
#include "console/text_screen.hpp"

#include "console/control_codes.hpp"
#include "console/program_end.hpp"

namespace korveld::console {

namespace {

constexpr std::uint8_t lastRow = platform::displayRows - 1;
constexpr std::uint8_t lastColumn = platform::displayColumns - 1;

// Where the cursor is parked while it is not to be seen: the last row, nine
// columns past the last one, where no display shows it.
constexpr int hiddenCursorRow = 24;
constexpr int hiddenCursorColumn = 89;
static_assert(!platform::isOnDisplay(hiddenCursorRow, hiddenCursorColumn));

constexpr std::uint16_t borderUnchanged = 0xFFFF;  // -1 as an unsigned 16-bit number
constexpr std::uint16_t highestColour = 31;
constexpr std::uint16_t highestBackground = 15;
constexpr std::uint16_t illegalFunctionCall = 20;
// setColor is never called out of range by the designer; its reports carry
// this fixed location.
constexpr ErrorLocation setColorLocation{0x0000, 0x0A2C};

}  // namespace

// Around each primitive the display cursor stands on the logical cursor, and
// afterwards it shows or hides as cursorVisible says.
class TextScreen::Bracket {
 public:
  // writeCell is given no position, so the display cursor must stand on the logical one before a
  // cell is written.
  explicit Bracket(TextScreen& screen) : screen_(screen), saved_(screen.cursorVisible) {
    screen_.cursorVisible = true;
    screen_.updateCursor();
  }
  // Runs on putChar's early return too. If the cursor was hidden before, updateCursor parks it
  // again.
  ~Bracket() {
    screen_.placeDisplayCursor();
    screen_.cursorVisible = saved_;
    screen_.updateCursor();
  }
  Bracket(const Bracket&) = delete;
  Bracket& operator=(const Bracket&) = delete;

 private:
  TextScreen& screen_;
  bool saved_;
};

void TextScreen::placeDisplayCursor() { display_.placeCursor(cursorRow, cursorColumn); }

// Hiding only moves the display cursor; the logical position stays for the next output.
void TextScreen::updateCursor() {
  if (cursorVisible) {
    placeDisplayCursor();
  } else {
    display_.placeCursor(hiddenCursorRow, hiddenCursorColumn);
  }
}

void TextScreen::setCursorVisible(bool visible) {
  cursorVisible = visible;
  updateCursor();
}

void TextScreen::resetScreen() {
  cursorRow = 0;
  cursorColumn = 0;
  attribute = startAttribute;
  cursorVisible = false;
  updateCursor();
}

// Fills with the current attribute, so a colour change must come before the clear to show in it.
void TextScreen::clearScreen() {
  display_.fill(platform::wholeDisplay, attribute);
  cursorRow = 0;
  cursorColumn = 0;
  placeDisplayCursor();
  updateCursor();
}

// The unsigned casts let one upper limit reject negatives as well: -2 becomes 65534. Foreground 20
// on background 9 gives colour 4, blinking, on colour 1.
void TextScreen::setColor(std::int16_t foreground, std::int16_t background, std::int16_t border) {
  const auto fore = static_cast<std::uint16_t>(foreground);
  const auto back = static_cast<std::uint16_t>(background);
  const auto edge = static_cast<std::uint16_t>(border);
  if (edge != borderUnchanged) {
    if (edge > highestColour) runtimeError(illegalFunctionCall, setColorLocation);
    display_.setBorder(static_cast<std::uint8_t>(edge));
  }
  if (fore > highestColour || back > highestBackground) runtimeError(illegalFunctionCall, setColorLocation);
  // Foregrounds from 16 blink; backgrounds from 8 lose their intensity.
  attribute = platform::packAttribute({static_cast<platform::Colour>(fore & 0x0F),
                                       static_cast<platform::Colour>(back & 0x07), (fore & 0x10) != 0});
}

// Enter and tab codes are written as cells here; only printChar acts on them.
void TextScreen::printText(std::string_view text) {
  for (char c : text) putChar(static_cast<std::uint8_t>(c));
}

void TextScreen::printChar(std::uint8_t code) {
  switch (code) {
    case codes::enter:
      newLine();
      return;
    case codes::backspace:
      cursorBack();
      return;
    case codes::tab: {
      // The next multiple of 8: column 5 goes to 8, and 8 to 16. It is fixed before the loop
      // because putChar moves cursorColumn.
      const int target = (cursorColumn / 8 + 1) * 8;
      if (target >= lastColumn) {
        newLine();
        return;
      }
      for (int column = cursorColumn; column < target; ++column) putChar(codes::blank);
      return;
    }
    default:
      putChar(code);
  }
}

void TextScreen::pollForCtrlC() {
  // Peeks first, so that any other key stays waiting for whoever reads the keyboard.
  if (keyboard_.peekKey() == codes::ctrlC) {
    keyboard_.takeKey();
    endProgram();
  }
}

void TextScreen::putChar(std::uint8_t code) {
  // Polled before the Bracket and the write, so a Ctrl-C leaves this character undrawn.
  pollForCtrlC();
  Bracket bracket(*this);
  if (code == codes::backspace) {
    stepBack();
    return;
  }
  display_.writeCell(code, attribute);
  // The wrap comes at once, so filling the bottom right cell scrolls the display.
  if (cursorColumn >= lastColumn) {
    advanceLine();
  } else {
    ++cursorColumn;
  }
}

void TextScreen::newLine() {
  Bracket bracket(*this);
  advanceLine();
}

void TextScreen::cursorBack() {
  Bracket bracket(*this);
  stepBack();
}

void TextScreen::advanceLine() {
  if (cursorRow == lastRow) {
    display_.scrollUp(platform::wholeDisplay, attribute);
  } else {
    ++cursorRow;
  }
  cursorColumn = 0;
}

// Erases nothing. From column 0 it goes to the end of the row above, and at the top left it stays
// put.
void TextScreen::stepBack() {
  if (cursorColumn != 0) {
    --cursorColumn;
  } else if (cursorRow != 0) {
    --cursorRow;
    cursorColumn = lastColumn;
  }
}

}  // namespace korveld::console

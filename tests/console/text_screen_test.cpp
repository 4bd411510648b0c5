/*
 * Writes through TextScreen and compares its cursor and attribute with the cells that reach the
 * in-memory display. Rows run from 0 to 24 and columns from 0 to 79. Most tests call the screen
 * directly, without start-up, and so begin from the fixture's fresh state. The out-of-range colour
 * test goes through run(), because it needs the run-time error turned into a ProgramEnd.
 */
#include <string>

#include "console_fixture.hpp"

namespace korveld::console {
namespace {

using TextScreenTest = ConsoleFixture;

TEST_F(TextScreenTest, EightyCharactersWrapAtOnceAndLineEndLeavesAnEmptyRow) {
  // The 80th character already moves the cursor to row 1, so the line end after it goes on to row
  // 2 and leaves row 1 blank.
  screen.printText(std::string(80, 'x'));
  EXPECT_EQ(screen.cursorRow, 1);
  EXPECT_EQ(screen.cursorColumn, 0);
  screen.printChar(13);
  EXPECT_EQ(screen.cursorRow, 2);
  EXPECT_EQ(row(0), std::string(80, 'x'));
  EXPECT_EQ(row(1), "");
}

TEST_F(TextScreenTest, TheLastCellOfTheScreenScrollsBeforeAnyFurtherCharacter) {
  screen.printText("top");
  moveTo(24, 0);
  // Filling the last cell scrolls at once: the z's move up to row 23 and "top" is pushed off the
  // screen.
  screen.printText(std::string(80, 'z'));
  EXPECT_EQ(row(23), std::string(80, 'z'));
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(screen.cursorRow, 24);
  EXPECT_EQ(screen.cursorColumn, 0);
}

TEST_F(TextScreenTest, LineEndOnTheBottomRowScrollsInTheCurrentAttribute) {
  moveTo(24, 3);
  screen.printText("bottom");
  // The -1 leaves the border alone. The colours are changed after the text, so the blank bottom
  // row must take them from the attribute in force at the scroll.
  screen.setColor(7, 1, -1);
  screen.printChar(13);
  EXPECT_EQ(row(23), "   bottom");
  for (int column = 0; column < 80; ++column) {
    EXPECT_EQ(display.cell(24, column), (platform::Cell{32, colours(Colour::lightGrey, Colour::blue)}));
  }
  EXPECT_EQ(screen.cursorRow, 24);
  EXPECT_EQ(screen.cursorColumn, 0);
}

TEST_F(TextScreenTest, TabStopsEveryEightColumnsAndANewLineFromColumn72) {
  struct Case {
    int from;
    int toRow;
    int toColumn;
  };
  // The next stop is the next multiple of 8 above the column, so 7 goes to 8 and 8 to 16. From 72
  // on that would be 80, past the row, and the cursor goes to the next row instead.
  for (const Case c : {Case{0, 0, 8}, {7, 0, 8}, {8, 0, 16}, {71, 0, 72}, {64, 0, 72}, {72, 1, 0}, {78, 1, 0}}) {
    SCOPED_TRACE(c.from);
    display.fill({0, 0, 24, 79}, colours(Colour::lightGrey));
    moveTo(0, c.from);
    screen.printChar(9);
    EXPECT_EQ(screen.cursorRow, c.toRow);
    EXPECT_EQ(screen.cursorColumn, c.toColumn);
    EXPECT_EQ(row(0), "") << "tabs write blanks only";
  }
}

TEST_F(TextScreenTest, TabWritesBlanksInTheCurrentAttribute) {
  screen.setColor(15, 0, 0);
  moveTo(0, 5);
  // The tab from column 5 writes columns 5 to 7 and stops before 8, which keeps its old colour.
  screen.printChar(9);
  EXPECT_EQ(display.cell(0, 5).attribute, colours(Colour::white));
  EXPECT_EQ(display.cell(0, 7).attribute, colours(Colour::white));
  EXPECT_EQ(display.cell(0, 8).attribute, colours(Colour::lightGrey));
}

TEST_F(TextScreenTest, BackStepCrossesRowsButStopsAtTheCornerAndErasesNothing) {
  screen.printText("a");
  moveTo(4, 79);
  // The b lands in the last column and wraps the cursor to row 5, so the step back has to cross
  // into row 4.
  screen.printText("b");
  screen.printChar(8);
  EXPECT_EQ(screen.cursorRow, 4);
  EXPECT_EQ(screen.cursorColumn, 79);
  EXPECT_EQ(display.cell(4, 79).code, 'b');

  moveTo(0, 0);
  screen.printChar(8);
  EXPECT_EQ(screen.cursorRow, 0);
  EXPECT_EQ(screen.cursorColumn, 0);
  EXPECT_EQ(display.cell(0, 0).code, 'a');
}

TEST_F(TextScreenTest, ControlCodesInsideATextAreGlyphsButBackspaceMovesBack) {
  // The first five characters fill columns 0 to 4, the backspace returns to column 4, and Y
  // replaces X there. Codes 13 and 9 act as line end and tab when sent through printChar, but
  // inside a text they are drawn.
  screen.printText("\a\n\r\tX\bY");
  EXPECT_EQ(display.cell(0, 0).code, 7);
  EXPECT_EQ(display.cell(0, 1).code, 10);
  EXPECT_EQ(display.cell(0, 2).code, 13);
  EXPECT_EQ(display.cell(0, 3).code, 9);
  EXPECT_EQ(display.cell(0, 4).code, 'Y');
  EXPECT_EQ(screen.cursorRow, 0);
  EXPECT_EQ(screen.cursorColumn, 5);

  // Codes 7 and 10 are drawn by printChar too; 10 does not move to another row.
  screen.printChar(7);
  screen.printChar(10);
  EXPECT_EQ(display.cell(0, 5).code, 7);
  EXPECT_EQ(display.cell(0, 6).code, 10);
  EXPECT_EQ(screen.cursorRow, 0);
}

TEST_F(TextScreenTest, EmptyTextTouchesNothing) {
  const int placements = display.cursorPlacements();
  // With a Ctrl-C first in the queue, writing a single character would end the run.
  keyboard.press(3);
  screen.printText("");
  EXPECT_EQ(display.cursorPlacements(), placements);
  EXPECT_EQ(keyboard.waiting(), 1U) << "no Ctrl-C poll either";
}

TEST_F(TextScreenTest, TheCursorStaysHiddenBetweenOperationsUnlessVisible) {
  screen.printText("abc");
  screen.printChar(13);
  screen.printChar(8);
  screen.clearScreen();
  EXPECT_FALSE(display.cursorShown());
  // From here on the cursor is shown after an operation as well. The clear has homed it, so "de"
  // leaves it at column 2.
  screen.setCursorVisible(true);
  screen.printText("de");
  EXPECT_TRUE(display.cursorShown());
  EXPECT_EQ(display.cursorRow(), 0);
  EXPECT_EQ(display.cursorColumn(), 2);
}

TEST_F(TextScreenTest, ClearFillsWithTheCurrentAttributeAndHomesTheCursor) {
  screen.printText("old");
  moveTo(12, 40);
  screen.setColor(1, 0, 0);
  screen.clearScreen();
  for (int r = 0; r < 25; ++r) {
    // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
    for (int column = 0; column < 80; ++column) ASSERT_EQ(display.cell(r, column), (platform::Cell{32, colours(Colour::blue)}));
  }
  EXPECT_EQ(screen.cursorRow, 0);
  EXPECT_EQ(screen.cursorColumn, 0);
}

TEST_F(TextScreenTest, SetColorChangesOnlyLaterCells) {
  screen.printText("a");
  screen.setColor(15, 0, 0);
  screen.printText("b");
  EXPECT_EQ(display.cell(0, 0).attribute, colours(Colour::lightGrey));
  EXPECT_EQ(display.cell(0, 1).attribute, colours(Colour::white));
}

TEST_F(TextScreenTest, SetColorAttributeBits) {
  struct Case {
    std::int16_t foreground, background, border;
    std::uint8_t attribute;
    int borderAfter;
  };
  const bool blink = true;
  // A foreground from 16 up means blink plus the colour 16 lower, so 31 is blinking white. The
  // background counts modulo 8: 9 becomes 1, blue, and 15 becomes 7, light grey. A border of -1
  // keeps the present one.
  for (const Case c : {Case{15, 0, 0, colours(Colour::white), 0},
                       {1, 0, 0, colours(Colour::blue), 0},
                       {16, 0, 0, colours(Colour::black, Colour::black, blink), 0},
                       {7, 9, 0, colours(Colour::lightGrey, Colour::blue), 0},
                       {31, 15, 31, colours(Colour::white, Colour::lightGrey, blink), 31},
                       {2, 3, -1, colours(Colour::green, Colour::cyan), 9}}) {
    SCOPED_TRACE(::testing::Message() << c.foreground << "," << c.background << "," << c.border);
    // Differs from the borders passed below, so a border that was kept can be told from one that
    // was set.
    display.setBorder(9);
    screen.setColor(c.foreground, c.background, c.border);
    EXPECT_EQ(screen.attribute, c.attribute);
    EXPECT_EQ(display.border(), c.borderAfter);
  }
}

TEST_F(TextScreenTest, SetColorOutOfRangeIsRunTimeError20AfterAValidBorder) {
  struct Case {
    std::int16_t foreground, background, border;
    int borderAfter;
  };
  // The border is handled before the colours: {0, 16, 5} sets border 5 and then fails on the
  // background, while a border of 32 or -2 fails with the 9 still in place. The -1 that keeps the
  // border is an error as a foreground.
  for (const Case c : {Case{32, 0, 0, 0}, {0, 16, 0, 0}, {0, 0, 32, 9}, {0, 16, 5, 5}, {-1, 0, 0, 0}, {0, -2, -1, 9},
                       {0, 0, -2, 9}}) {
    SCOPED_TRACE(::testing::Message() << c.foreground << "," << c.background << "," << c.border);
    const ProgramEnd end = run([&] {
      display.setBorder(9);
      // Done inside the body, after start-up has homed the cursor, so that the report appears on
      // row 3.
      moveTo(3, 0);
      screen.setColor(c.foreground, c.background, c.border);
    });
    EXPECT_EQ(end.kind, EndKind::runtimeError);
    EXPECT_EQ(end.exitStatus, 0);
    EXPECT_EQ(display.border(), c.borderAfter);
    EXPECT_EQ(row(3), "Run-time error #20 at address 0000:0A2C");
    EXPECT_EQ(screen.attribute, colours(Colour::lightGrey));
  }
}

TEST_F(TextScreenTest, TheCtrlCPollLooksAtTheFirstWaitingKeyOnly) {
  // The 1 in front hides the Ctrl-C from the poll, so the text is written in full and both keys
  // stay queued.
  keyboard.type("1");
  keyboard.press(3);
  screen.printText("MAIN MENU");
  EXPECT_EQ(row(0), "MAIN MENU");
  EXPECT_EQ(keyboard.waiting(), 2U);
}

TEST_F(TextScreenTest, LineEndAndBackStepDoNotPollForCtrlC) {
  keyboard.press(3);
  moveTo(2, 0);
  // The line end goes to row 3, column 0, and the step back from there to row 2, column 79.
  // Neither writes a character, so the waiting Ctrl-C is not taken.
  screen.printChar(13);
  screen.printChar(8);
  EXPECT_EQ(keyboard.waiting(), 1U);
  EXPECT_EQ(screen.cursorRow, 2);
  EXPECT_EQ(screen.cursorColumn, 79);
}

}  // namespace
}  // namespace korveld::console

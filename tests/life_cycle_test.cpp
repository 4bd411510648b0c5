/*
 * Checks how a run starts and each way it ends: too little memory, a normal end, a run-time error,
 * a floating-point fault and Ctrl-C. A test first sets the state of the fixture's host, display,
 * screen or keyboard, then hands a body to run, which performs the start-up before calling it.
 * What the body leaves behind is read afterwards from the returned ProgramEnd, the display's cells
 * and cursor, and the host's standard output. Start-up itself has to be checked inside the body,
 * before the ending changes the cursor again.
 */
#include "console_fixture.hpp"

namespace korveld::testing {
namespace {

using LifeCycleTest = ConsoleFixture;

TEST_F(LifeCycleTest, TooLittleMemoryEndsWithStatusOneAndAnUntouchedScreen) {
  // One byte short; the start-up test below runs with exactly workingMemoryBytes, so together they
  // fix the limit as inclusive.
  host.freeMemory = workingMemoryBytes - 1;
  bool designerRan = false;
  const ProgramEnd end = run([&] { designerRan = true; });
  EXPECT_EQ(end.kind, EndKind::notEnoughMemory);
  EXPECT_EQ(end.exitStatus, 1);
  EXPECT_EQ(host.standardOutput, "\nNot enough memory\n");
  EXPECT_FALSE(designerRan);
  EXPECT_EQ(display.cursorPlacements(), 0);
  EXPECT_FALSE(host.notificationsTaken);
}

TEST_F(LifeCycleTest, StartUpClearsTheScreenHidesTheCursorAndTakesOverNotifications) {
  // Every value set here differs from what start-up must leave, so a reset that is skipped shows
  // up in the body's checks.
  display.fill({0, 0, 24, 79}, 0x4E);
  host.interrupt = true;
  screen.attribute = 0x1F;
  moveTo(7, 7);
  host.freeMemory = workingMemoryBytes;
  run([&] {
    EXPECT_TRUE(host.notificationsTaken);
    EXPECT_FALSE(host.interruptRequested());
    EXPECT_EQ(display.cell(12, 40), (platform::Cell{32, 7}));
    EXPECT_EQ(screen.cursorRow, 0);
    EXPECT_EQ(screen.cursorColumn, 0);
    EXPECT_FALSE(screen.cursorVisible);
    EXPECT_FALSE(display.cursorShown());
  });
}

TEST_F(LifeCycleTest, EndProgramShowsTheCursorWhereOutputLeftItAndKeepsTheScreen) {
  const ProgramEnd end = run([&] {
    screen.setColor(15, 0, 0);
    screen.printText(" THANK YOU");
    screen.printChar(13);
    endProgram(screen);
  });
  EXPECT_EQ(end.kind, EndKind::finished);
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_TRUE(host.breakGivenBack);
  EXPECT_TRUE(display.cursorShown());
  // The carriage return (13) after the text on row 0 moves output to the start of row 1.
  EXPECT_EQ(display.cursorRow(), 1);
  EXPECT_EQ(display.cursorColumn(), 0);
  EXPECT_EQ(row(0), " THANK YOU");
  EXPECT_EQ(display.cell(0, 1).attribute, 15);
  EXPECT_EQ(host.standardOutput, "");
}

TEST_F(LifeCycleTest, RunTimeErrorReportsInLightGreyAtTheCursorWithNoLineBreak) {
  const ProgramEnd end = run([&] {
    screen.setColor(15, 0, 0);
    screen.printText("RESISTOR TWO :-5");
    screen.printChar(13);
    runtimeError(screen, 25, {0x0000, 0x1373});
  });
  EXPECT_EQ(end.kind, EndKind::runtimeError);
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_EQ(row(1), "Run-time error #25 at address 0000:1373");
  EXPECT_EQ(display.cell(1, 0).attribute, 7);
  EXPECT_EQ(display.cell(0, 0).attribute, 15);
  EXPECT_TRUE(display.cursorShown());
  EXPECT_EQ(display.cursorRow(), 1);
  // The message has 39 characters, in columns 0 to 38, so the cursor rests right behind it.
  EXPECT_EQ(display.cursorColumn(), 39);
}

TEST_F(LifeCycleTest, RunTimeErrorNumbersAndLocationsInTheirFixedForms) {
  moveTo(0, 0);
  // The offset 0x0A must be padded to four digits, 000A, while the error number is printed in
  // decimal without padding.
  expectEnd([&] { runtimeError(screen, 65535, {0xBEEF, 0x0A}); });
  EXPECT_EQ(row(0), "Run-time error #65535 at address BEEF:000A");
}

TEST_F(LifeCycleTest, FloatingPointErrorWritesToStandardOutputAndLeavesTheScreen) {
  const ProgramEnd end = run([&] {
    screen.printText("ENTER CHOICE...4E38");
    throw ArithmeticFault{};
  });
  EXPECT_EQ(end.kind, EndKind::floatingPointError);
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_EQ(host.standardOutput, " Floating point error.\n");
  EXPECT_EQ(row(0), "ENTER CHOICE...4E38");
  EXPECT_FALSE(display.cursorShown()) << "the cursor is not made visible";
  EXPECT_FALSE(host.breakGivenBack);
}

TEST_F(LifeCycleTest, CtrlCTypedAheadEndsTheNextScreenBeforeItsFirstCharacter) {
  // Pressed before run, so this also shows that start-up does not discard waiting keys.
  keyboard.press(3);
  const ProgramEnd end = run([&] {
    screen.clearScreen();
    screen.printText("MAIN MENU");
  });
  EXPECT_EQ(end.kind, EndKind::finished);
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_EQ(row(0), "");
  EXPECT_TRUE(display.cursorShown());
}

}  // namespace
}  // namespace korveld::testing

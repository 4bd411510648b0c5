/*
 * Checks how a run starts and how it ends, by handing small bodies to the fixture's run() and
 * comparing the returned ProgramEnd with what the in-memory display, keyboard and host recorded. A
 * body finishes by returning, through endProgram or runtimeError, by throwing ArithmeticFault, or
 * on a Ctrl-C met while it writes. The doubles keep their state between runs of one test, so the
 * looped tests reset what an earlier pass could leave behind.
 */
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/print_number.hpp"

#include "console_fixture.hpp"

namespace korveld::console {
namespace {

using LifeCycleTest = ConsoleFixture;

TEST_F(LifeCycleTest, TooLittleMemoryEndsWithStatusOneAndAnUntouchedScreen) {
  host.freeMemory = 32 * 1024 - 1;  // one byte short of 32 KiB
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
  // Colours, interrupt, attribute and cursor are all set wrong beforehand, so the checks in the
  // body pass only if start-up resets them.
  display.fill({0, 0, 24, 79}, colours(Colour::yellow, Colour::red));
  host.interrupt = true;
  screen.attribute = colours(Colour::white, Colour::blue);
  moveTo(7, 7);
  // Exactly 32 KiB is enough, the other side of the limit tested above.
  host.freeMemory = 32 * 1024;
  run([&] {
    EXPECT_TRUE(host.notificationsTaken);
    EXPECT_FALSE(host.interruptRequested());
    EXPECT_EQ(display.cell(12, 40), (platform::Cell{32, colours(Colour::lightGrey)}));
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
    // The line end moves output to row 1, column 0, which is where the cursor must appear after
    // the end.
    screen.printChar(13);
    endProgram();
  });
  EXPECT_EQ(end.kind, EndKind::finished);
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_TRUE(host.breakGivenBack);
  EXPECT_TRUE(display.cursorShown());
  EXPECT_EQ(display.cursorRow(), 1);
  EXPECT_EQ(display.cursorColumn(), 0);
  EXPECT_EQ(row(0), " THANK YOU");
  EXPECT_EQ(display.cell(0, 1).attribute, colours(Colour::white));
  EXPECT_EQ(host.standardOutput, "");
}

// In light grey whatever the colour scheme, at the cursor with no line break
// before or after it, wrapping like any output; then the orderly end.
TEST_F(LifeCycleTest, RunTimeErrorReportLayout) {
  struct Case {
    std::uint16_t number;
    ErrorLocation where;
    std::string before;  // already on the report's row
    std::string reportRow;
    std::string nextRow;
    int endRow;
    int endColumn;
  };
  // The end column is the report's length plus what stood before it: 16 characters up to the #,
  // the digits, 12 for " at address " and 9 for the address, so #25 gives 16 + 2 + 12 + 9 = 39.
  // After 60 x's only 20 characters fit, and the other 19 go to row 2.
  const std::vector<Case> cases = {
      {25, {0x0000, 0x1373}, "", "Run-time error #25 at address 0000:1373", "", 1, 39},
      {65535, {0xBEEF, 0x000A}, "", "Run-time error #65535 at address BEEF:000A", "", 1, 42},
      {0, {0x0000, 0x0000}, "ab ", "ab Run-time error #0 at address 0000:0000", "", 1, 41},
      {20, {0x0000, 0x0A2C}, std::string(60, 'x'), std::string(60, 'x') + "Run-time error #20 a", "t address 0000:0A2C",
       2, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reportRow);
    // A true left by the previous pass would otherwise satisfy the check after the run.
    host.breakGivenBack = false;
    const ProgramEnd end = run([&] {
      screen.setColor(15, 0, 0);
      screen.printText("RESISTOR TWO :-5");
      screen.printChar(13);
      screen.printText(c.before);
      runtimeError(c.number, c.where);
    });
    EXPECT_EQ(end.kind, EndKind::runtimeError);
    EXPECT_EQ(end.exitStatus, 0);
    EXPECT_TRUE(host.breakGivenBack);
    EXPECT_EQ(row(1), c.reportRow);
    EXPECT_EQ(row(2), c.nextRow);
    // Column 0 holds the text written before the report, still white, or the report's own first
    // character when there is none.
    EXPECT_EQ(display.cell(1, 0).attribute, colours(c.before.empty() ? Colour::lightGrey : Colour::white));
    EXPECT_EQ(display.cell(1, static_cast<int>(c.before.size())).attribute, colours(Colour::lightGrey));
    EXPECT_EQ(display.cell(c.endRow, c.endColumn - 1).attribute, colours(Colour::lightGrey));
    EXPECT_TRUE(display.cursorShown());
    EXPECT_EQ(display.cursorRow(), c.endRow);
    EXPECT_EQ(display.cursorColumn(), c.endColumn);
  }
}

TEST_F(LifeCycleTest, FloatingPointErrorWritesToStandardOutputAndLeavesTheScreen) {
  // The fault leaves the body as an exception and runProgram turns it into an end. Unlike a
  // run-time error, it reports on standard output, and the break is not given back.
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

// A Ctrl-C waiting first in the keyboard queue when a character is about to be
// written is taken and ends the run before that character, whichever
// operation writes it.
TEST_F(LifeCycleTest, CtrlCTypedAheadEndsTheRunBeforeTheNextCharacter) {
  // Declared ahead of the cases because their lambdas capture it by reference and run later.
  StoredNumber target;
  struct Case {
    const char* name;
    std::string_view ahead;  // keys typed before the Ctrl-C
    std::function<void()> body;
    int row;
    std::string_view rowText;
  };
  // In the echo case the prompt still prints because the 5 is first in the queue; taking it brings
  // the Ctrl-C to the front just before the echo. In the redo case x and Enter are taken first, so
  // the message due on row 2 is what gets stopped.
  const std::vector<Case> cases = {
      {"a text", "", [&] { screen.printText("MAIN MENU"); }, 0, ""},
      {"the next screen's first line", "",
       [&] {
         screen.clearScreen();
         screen.printText("MAIN MENU");
       },
       0, ""},
      {"a number", "", [&] { printNumber(screen, Number::fromDouble(0.5)); }, 0, ""},
      {"the echo of a typed key", "5",
       [&] {
         screen.printText("ENTER CHOICE...");
         input.inputNumber(target);
       },
       0, "ENTER CHOICE..."},
      {"the redo message", "x\r", [&] { input.inputNumber(target); }, 2, ""},
      {"a run-time error report", "", [&] { runtimeError(25, {0x0000, 0x1373}); }, 0, ""},
  };
  // The queue is drained first, since the two keys left by the previous pass would otherwise come
  // before this pass's Ctrl-C.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (keyboard.waiting() > 0) keyboard.takeKey();
    keyboard.type(c.ahead);
    keyboard.press(3);
    keyboard.type("1\r");
    const ProgramEnd end = run(c.body);
    EXPECT_EQ(end.kind, EndKind::finished);
    EXPECT_EQ(end.exitStatus, 0);
    EXPECT_EQ(row(c.row), c.rowText);
    EXPECT_EQ(keyboard.waiting(), 2U) << "the Ctrl-C is taken, the keys behind it are left";
    EXPECT_TRUE(display.cursorShown());
  }
}

}  // namespace
}  // namespace korveld::console

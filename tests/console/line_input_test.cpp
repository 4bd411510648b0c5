/*
 * Types scripted keys into inputNumber and checks the echo, the cursor and the value stored in
 * target. Keys are queued before ask or askOnRow starts a run, which prints the prompt, reads one
 * number and calls endProgram; callbacks queued with then() look at the state between two keys.
 * Running out of keys also ends the run, so a test can stop in the middle of an entry. The target
 * outlives a run, which lets a test compare the results of two entries.
 */
#include <string>

#include "console_fixture.hpp"

namespace korveld::console {
namespace {

struct LineInputTest : ConsoleFixture {
  // A known pattern from before the entry, so that a test can tell that nothing was stored.
  StoredNumber target = StoredNumber::fromBits(0x7F7FFFFF);

  // Starts the run and asks one number after the prompt; the end of the
  // scripted keys ends the run if the entry is never accepted.
  ProgramEnd ask(std::string_view prompt) {
    return run([&] {
      screen.printText(prompt);
      input.inputNumber(target);
      endProgram();
    });
  }
  // The cursor is moved inside the body because start-up homes it.
  ProgramEnd askOnRow(int r, std::string_view prompt) {
    return run([&] {
      moveTo(r, 0);
      screen.printText(prompt);
      input.inputNumber(target);
      endProgram();
    });
  }
};

TEST_F(LineInputTest, EchoesAfterThePromptAndEndsOnTheNextRow) {
  keyboard.type("4.7\r");
  ask(" SPEAKER OHMS :");
  EXPECT_EQ(row(0), " SPEAKER OHMS :4.7");
  EXPECT_EQ(target, StoredNumber::from(Number::fromDouble(4.7)));
  EXPECT_EQ(screen.cursorRow, 1);
  EXPECT_EQ(screen.cursorColumn, 0);
}

TEST_F(LineInputTest, TheCursorShowsOnlyWhileALineIsTyped) {
  bool shownWhileTyping = false;
  keyboard.type("8");
  // The prompt fills columns 0 to 14 and the 8 column 15, so column 16 shows that the echo was
  // done before the next key was asked for.
  keyboard.then([&] { shownWhileTyping = display.cursorShown() && display.cursorColumn() == 16; });
  keyboard.type("\r");
  run([&] {
    screen.printText(" SPEAKER OHMS :");
    input.inputNumber(target);
    // Checked inside the body, because the end of the run may show the cursor again.
    EXPECT_FALSE(display.cursorShown());
    EXPECT_FALSE(screen.cursorVisible);
  });
  EXPECT_TRUE(shownWhileTyping);
}

TEST_F(LineInputTest, ALineHoldsAtMost254Characters) {
  // Of these 301 characters 254 are kept, and the backspace leaves 253. Echoed from column 0, 254
  // characters fill rows 0 to 2 and 14 cells of row 3, so the erased one is at column 13.
  keyboard.type("&" + std::string(300, '0'));
  keyboard.type("\b\r");
  ask("");
  EXPECT_EQ(input.line().length, 253);
  EXPECT_EQ(row(0), "&" + std::string(79, '0'));
  EXPECT_EQ(row(3), std::string(13, '0')) << "254 echoed, the last one erased";
  EXPECT_EQ(display.cell(3, 13).code, 32);
  EXPECT_EQ(row(4), "");
}

TEST_F(LineInputTest, BackspaceAfterAWrapErasesColumn79OfTheRowAbove) {
  // After 76 dots, 1 to 4 take columns 76 to 79 and the 5 wraps to row 1. The first backspace
  // erases the 5, the second goes back up and erases the 4, and the 9 takes its cell.
  keyboard.type("12345\b\b9\r");
  ask(std::string(76, '.'));
  EXPECT_EQ(row(0), std::string(76, '.') + "1239");
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(target, StoredNumber::from(Number::fromDouble(1239)));

  keyboard.type("12345\b\b\r");
  ask(std::string(76, '.'));
  EXPECT_EQ(row(0), std::string(76, '.') + "123");
  EXPECT_EQ(display.cell(0, 79).code, 32);
  EXPECT_EQ(screen.cursorRow, 1) << "Enter moves on from the erased cell in column 79";
}

TEST_F(LineInputTest, KeysWithoutACharacterAndControlKeysAreIgnored) {
  // The backspace meets an empty line and must not eat into the prompt. It also has to come first:
  // a 3 at the head of the queue would end the run as the prompt is written, while here it is read
  // as an ordinary key and dropped.
  keyboard.press(8);
  for (int code : {0, 9, 27, 3, 1, 10}) keyboard.press(static_cast<std::uint8_t>(code));
  keyboard.type("5\r");
  ask("ENTER CHOICE...");
  EXPECT_EQ(row(0), "ENTER CHOICE...5");
  EXPECT_EQ(target, StoredNumber::from(Number::fromDouble(5)));
}

TEST_F(LineInputTest, CharactersFrom127To255AreStoredAndEchoed) {
  keyboard.press(127);
  keyboard.press(200);
  keyboard.type("\r");
  ask("");
  EXPECT_EQ(display.cell(0, 0).code, 127);
  EXPECT_EQ(display.cell(0, 1).code, 200);
  // The two characters make no number, so the line is refused. Row 1 stays blank between the entry
  // and the message.
  EXPECT_EQ(row(2), "?REDO FROM START");
}

// Enter moves to row 21, the redo adds a line end before its message and one after it, and the new
// entry starts on row 23.
TEST_F(LineInputTest, RedoLayoutOnRow20) {
  keyboard.type("8ohms\r8\r");
  askOnRow(20, " SPEAKER OHMS :");
  EXPECT_EQ(row(20), " SPEAKER OHMS :8ohms");
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(row(22), "?REDO FROM START");
  EXPECT_EQ(row(23), "8");
  EXPECT_EQ(screen.cursorRow, 24);
  EXPECT_EQ(screen.cursorColumn, 0);
  EXPECT_EQ(target, StoredNumber::from(Number::fromDouble(8)));
}

TEST_F(LineInputTest, RedoLayoutOnRow24ScrollsEveryNewLine) {
  std::string whileTyping;
  keyboard.type("abc\r12");
  keyboard.then([&] { whileTyping = row(21) + "|" + row(22) + "|" + row(23) + "|" + row(24); });
  keyboard.type("\r");
  askOnRow(24, "ENTER CHOICE...");
  // Three line ends have scrolled by now: Enter, the one before the message and the one after it.
  // The Enter after 12 scrolls a fourth time, so everything is one row higher below.
  EXPECT_EQ(whileTyping, "ENTER CHOICE...abc||?REDO FROM START|12");
  EXPECT_EQ(row(20), "ENTER CHOICE...abc");
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(row(22), "?REDO FROM START");
  EXPECT_EQ(row(23), "12");
  EXPECT_EQ(target, StoredNumber::from(Number::fromDouble(12)));
}

TEST_F(LineInputTest, AnAcceptedLineAfterRedosHasTheValueItWouldHaveHadFirst) {
  keyboard.type("-.5e-3\r");
  ask("");
  const StoredNumber first = target;
  // Three refused lines come first: an exponent letter with nothing after it, a second field, and
  // text behind a closing quote. None may affect how the last line is converted.
  keyboard.type("1e\r8,9\r\"8\" x\r-.5e-3\r");
  ask("");
  EXPECT_EQ(target, first);
}

TEST_F(LineInputTest, ARejectedLeftoverLeavesTheFirstValueStoredUntilReplaced) {
  bool heldEight = false;
  keyboard.type("8,9\r");
  // Runs after the first line was refused and before the 7 is read. The 8 is already stored then,
  // because the leftover 9 is looked at after the store.
  keyboard.then([&] { heldEight = target == StoredNumber::from(Number::fromDouble(8)); });
  keyboard.type("7\r");
  ask("");
  EXPECT_TRUE(heldEight);
  EXPECT_EQ(target, StoredNumber::from(Number::fromDouble(7)));
}

TEST_F(LineInputTest, EntriesThatEndTheRunWithTheFloatingPointError) {
  // 4E38 and -3.5e38 convert but are too large for a variable, while 2e308 already fails in the
  // conversion. With 4E38,5 the fault comes before the leftover field could cause a redo.
  for (std::string_view keys : {"4E38\r", "4E38,5\r", "2e308\r", "-3.5e38\r"}) {
    SCOPED_TRACE(keys);
    host.standardOutput.clear();
    keyboard.type(keys);
    const ProgramEnd end = ask("ENTER CHOICE...");
    EXPECT_EQ(end.kind, EndKind::floatingPointError);
    EXPECT_EQ(host.standardOutput, " Floating point error.\n");
    EXPECT_EQ(row(0), "ENTER CHOICE..." + std::string(keys.substr(0, keys.size() - 1)));
  }
}

// The interrupt is noticed once the 2 has been taken, so the 2 is neither echoed nor left in the
// queue, and just the Enter still waits.
TEST_F(LineInputTest, AnInterruptEndsTheRunAtTheNextKeyWhichIsLost) {
  keyboard.type("1");
  keyboard.then([&] { host.requestInterrupt(); });
  keyboard.type("2\r");
  const ProgramEnd end = ask("ENTER CHOICE...");
  EXPECT_EQ(end.kind, EndKind::finished);
  EXPECT_EQ(row(0), "ENTER CHOICE...1");
  EXPECT_EQ(keyboard.waiting(), 1U);
  EXPECT_TRUE(display.cursorShown());
}

TEST_F(LineInputTest, EndOfInputWhileTypingEndsTheRun) {
  keyboard.type("12");
  const ProgramEnd end = ask("ENTER CHOICE...");
  EXPECT_EQ(end.kind, EndKind::finished);
  EXPECT_EQ(end.exitStatus, 0);
  // Without an Enter the 12 is not converted, and the earlier pattern stays.
  EXPECT_EQ(target.bits(), 0x7F7FFFFFU) << "nothing stored";
}

}  // namespace
}  // namespace korveld::console

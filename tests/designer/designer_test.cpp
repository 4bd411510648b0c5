/*
 * Plays whole sessions of the designer against a console fixture and checks where each one stops.
 * A test hands its entries to play, which builds a new Designer, runs it until the program ends or
 * the typed keys are used up, and returns how it ended. The display, the cursor and the designer's
 * variables outlive the run, so the checks read them afterwards. Entries are positional: the first
 * answers the colour scheme, the second the main menu, and the rest the screen chosen there, so a
 * prompt added or dropped shifts the meaning of all that follow.
 */
#include <optional>
#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "designer/designer.hpp"
#include "designer/settings.hpp"

namespace korveld::designer {
namespace {

using console::colours;
using console::ConsoleFixture;
using console::EndKind;
using console::ProgramEnd;
using platform::Colour;

// Compared exactly with row 0 to tell the screens apart, leading blanks included. The L title is
// gone once the impedance is accepted, so it marks the impedance prompt alone, while the T title
// stays above the decibel menu.
constexpr std::string_view lTitle = " L NETWORK DESIGN";
constexpr std::string_view tTitle = "T NETWORK DESIGN";
constexpr std::string_view wattageTitle = "WATTAGE";
constexpr std::string_view menuTitle = "MAIN MENU";
constexpr std::string_view quitTitle = " SEND DONATIONS OR FEEDBACK TO:";

struct DesignerTest : ConsoleFixture {
  // Held outside the run so that the variables can still be read after any end, a floating-point
  // error included. Each play replaces it, so nothing stored by one case reaches the next.
  std::optional<Designer> designer;

  // A fresh run: types the entries, each ended by Enter, then lets the input
  // run dry, which ends the run at the prompt reached.
  ProgramEnd play(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) keyboard.type(entry + "\r");
    return run([&] {
      designer.emplace(screen, input);
      designer->run();
    });
  }
  // Needs a play first: before that the optional is empty.
  const Variables& variables() const { return designer->variables(); }
};

std::string resultRows(const DesignerTest& t) { return t.row(0) + "|" + t.row(1) + "|" + t.row(2); }

TEST_F(DesignerTest, ColourSchemeScreenComesFirstWithoutAClear) {
  play({});
  EXPECT_EQ(row(0), " KORVELD");
  EXPECT_EQ(row(1), " DESIGNED BY : " + std::string(designer::designerName));
  EXPECT_EQ(row(2), "(1)-BLACK + WHITE");
  EXPECT_EQ(row(3), "(2)-BLUE + BLACK");
  EXPECT_EQ(row(4), "ENTER CHOICE...");
  // The prompt's 15 characters fill columns 0 to 14, which leaves the cursor on 15.
  EXPECT_EQ(screen.cursorColumn, 15);
}

TEST_F(DesignerTest, MainMenuLayout) {
  play({"1"});
  EXPECT_EQ(row(0), "MAIN MENU");
  EXPECT_EQ(row(1), "(1)-L NETWORK");
  EXPECT_EQ(row(2), "(2)-T NETWORK");
  EXPECT_EQ(row(3), "(3)-WATTAGE");
  EXPECT_EQ(row(4), "(4)-QUIT");
  EXPECT_EQ(row(5), "ENTER CHOICE...");
  // The last cell of the display, far from any menu text, so only a repaint of the whole screen
  // can have coloured it.
  EXPECT_EQ(display.cell(24, 79).attribute, colours(Colour::white)) << "the clear repaints in the chosen colours";
}

// 8 ohms and each attenuation, on the L network screen (main menu 1) and the
// T network screen (main menu 2).
TEST_F(DesignerTest, PadWorkedExamples) {
  struct Case {
    const char* menu;
    const char* choice;
    const char* one;
    const char* two;
  };
  // Each result is the impedance times a table factor. At 1 dB on the L network, 8 x 0.10875 is
  // 0.87 and 8 x 8.1955 is 65.564; the further digits shown come from single precision.
  for (const Case c : {Case{"1", "1", "0.87000000476837", "65.564002990723"},
                       {"1", "2", "1.2688000202179", "42.439998626709"},
                       {"1", "3", "1.645359992981", "30.896799087524"},
                       {"1", "4", "2.952320098877", "13.677599906921"},
                       {"1", "5", "3.5012800693512", "10.27919960022"},
                       {"2", "1", "0.46000799536705", "69.333602905273"},
                       {"2", "2", "0.68906402587891", "46.095199584961"},
                       {"2", "3", "0.91696000099182", "34.438400268555"},
                       {"2", "4", "1.8101600408554", "16.772800445557"},
                       {"2", "5", "2.2410399913788", "13.158399581909"}}) {
    SCOPED_TRACE(std::string(c.menu) + " " + c.choice);
    play({"3", c.menu, "8", c.choice});
    EXPECT_EQ(resultRows(*this),
              std::string("RESISTOR ONE :") + c.one + "|RESISTOR TWO :" + c.two + "|(1)-MAIN MENU (2)-QUIT :");
  }
}

TEST_F(DesignerTest, WattageWorkedExample) {
  struct Case {
    const char* watts;
    const char* one;
    const char* two;
    const char* shown;
  };
  // The figures fit watts x one x two / (one + two): 100 x 4 x 12 / 16 is 300, and 10 x 1 x 3 / 4
  // is 7.5.
  for (const Case c : {Case{"100", "8", "8", "400"}, {"100", "4", "12", "300"}, {"10", "1", "3", "7.5"},
                       {"50", "2.2", "6.8", "83.111114501953"}}) {
    SCOPED_TRACE(c.shown);
    play({"3", "3", c.watts, c.one, c.two});
    EXPECT_EQ(row(0), wattageTitle);
    EXPECT_EQ(row(1), std::string("WATTAGE(CHANNEL) :") + c.watts);
    EXPECT_EQ(row(2), std::string("RESISTOR ONE :") + c.one);
    EXPECT_EQ(row(3), std::string("RESISTOR TWO :") + c.two);
    EXPECT_EQ(row(4), std::string("WATTAGE OF RESISTOR :") + c.shown);
    EXPECT_EQ(row(5), "(1)-MAIN MENU (2)-QUIT");
    // The row text comes without trailing blanks, so the blank that ends this prompt is checked by
    // its cell, column 22 after 22 characters, and by the cursor standing one further on.
    EXPECT_EQ(display.cell(5, 22).code, ' ');
    EXPECT_EQ(screen.cursorColumn, 23);
  }
}

TEST_F(DesignerTest, ScreensLayOutTheirPrompts) {
  play({"3", "1", "8"});
  EXPECT_EQ(row(0), "(1)-1.0 DB");
  EXPECT_EQ(row(4), "(5)-5.0 DB");
  EXPECT_EQ(row(5), "ENTER CHOICE...");

  play({"3", "1"});
  EXPECT_EQ(row(0), lTitle);
  EXPECT_EQ(row(1), " SPEAKER OHMS :");

  // Unlike the L network, which shows its decibel menu from row 0, the T network keeps its title
  // and impedance and lists the menu from row 2.
  play({"3", "2", "8"});
  EXPECT_EQ(row(0), tTitle);
  EXPECT_EQ(row(1), "SPEAKER OHMS :8");
  EXPECT_EQ(row(2), "(1)-1.0 DB");
  EXPECT_EQ(row(6), "(5)-5.0 DB");
  EXPECT_EQ(row(7), "ENTER CHOICE...");
}

// The rejected entry costs rows, and the menu follows from wherever the cursor then is: it starts
// on row 5 here, against row 2 after a clean answer.
TEST_F(DesignerTest, TNetworkMenuFollowsARedoneImpedanceOnTheSameScreen) {
  play({"3", "2", "8ohms", "8"});
  EXPECT_EQ(row(1), "SPEAKER OHMS :8ohms");
  EXPECT_EQ(row(3), "?REDO FROM START");
  EXPECT_EQ(row(4), "8");
  EXPECT_EQ(row(5), "(1)-1.0 DB");
  EXPECT_EQ(row(10), "ENTER CHOICE...");
}

// The first row of the screen the run has reached when the keys run out.
TEST_F(DesignerTest, Transitions) {
  struct Case {
    std::vector<std::string> entries;
    std::string_view reached;
  };
  // Choices are compared as stored in single precision: 3.0000001 rounds to 3 and opens the
  // wattage screen, while 2.5 matches nothing. A main menu choice that matches nothing falls to
  // the L network. After a result, an unmatched answer goes on to the next screen: L to T, T to
  // wattage, wattage to quit. An impedance, wattage or resistor that is stored as 0, as 1E-50 is,
  // returns to the main menu.
  const std::vector<Case> cases = {
      {{"3", "1"}, lTitle},
      {{"3", "2"}, tTitle},
      {{"3", "3"}, wattageTitle},
      {{"3", "4"}, quitTitle},
      {{"3", "0"}, lTitle},
      {{"3", "5"}, lTitle},
      {{"3", "-1"}, lTitle},
      {{"3", "2.5"}, lTitle},
      {{"3", "1E10"}, lTitle},
      {{"3", "1.00000001"}, lTitle},
      {{"3", "3.0000001"}, wattageTitle},
      {{"3", "-0"}, lTitle},
      {{"3", "1", "0"}, menuTitle},
      {{"3", "1", ""}, menuTitle},
      {{"3", "1", "8 OHMS"}, menuTitle},
      {{"3", "1", "1E-50"}, menuTitle},
      {{"3", "1", "8", "1", "1"}, menuTitle},
      {{"3", "1", "8", "1", "2"}, quitTitle},
      {{"3", "1", "8", "1", "3"}, tTitle},
      {{"3", "1", "8", "1", "0"}, tTitle},
      {{"3", "1", "8", "1", "1.5"}, tTitle},
      {{"3", "2", "0"}, menuTitle},
      {{"3", "2", "8", "1", "1"}, menuTitle},
      {{"3", "2", "8", "1", "2"}, quitTitle},
      {{"3", "2", "8", "1", "3"}, wattageTitle},
      {{"3", "3", "0"}, menuTitle},
      {{"3", "3", "100", "0"}, menuTitle},
      {{"3", "3", "100", "8", "0"}, menuTitle},
      {{"3", "3", "100", "1E-46"}, menuTitle},
      {{"3", "3", "100", "8", "8", "1"}, menuTitle},
      {{"3", "3", "100", "8", "8", "2"}, quitTitle},
      {{"3", "3", "100", "8", "8", "0"}, quitTitle},
      {{"3", "3", "100", "8", "8", "3"}, quitTitle},
      {{"3", "3", "100", "8", "8", "1.5"}, quitTitle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.entries));
    const ProgramEnd end = play(c.entries);
    EXPECT_EQ(end.kind, EndKind::finished);
    EXPECT_EQ(row(0), c.reached);
  }
}

// -1E-46 is stored as -0, which is not the 0 of the tests, and as a divisor
// is an arithmetic fault rather than the division by zero report.
TEST_F(DesignerTest, NegativeZeroIsNotZero) {
  play({"3", "1", "-1E-46"});
  EXPECT_EQ(row(0), "(1)-1.0 DB");
  play({"3", "2", "-1E-46"});
  EXPECT_EQ(row(2), "(1)-1.0 DB");
  // Reaching the prompt for resistor two shows that neither the wattage nor resistor one was taken
  // for 0.
  play({"3", "3", "-1E-46", "-1E-46", "-1E-46"});
  EXPECT_EQ(row(3), "RESISTOR TWO :-1E-46");

  const ProgramEnd end = play({"3", "3", "100", "-1E-46", "-1E-46"});
  EXPECT_EQ(end.kind, EndKind::floatingPointError);
  EXPECT_EQ(row(4), "");
}

// With 1E38 ohms the series product, 1.0875E37, fits single precision, but the shunt product,
// about 8.2E38, is past its limit of about 3.4E38. The first must already be stored when the
// second ends the run.
TEST_F(DesignerTest, ResistorOneIsStoredBeforeResistorTwoOverflows) {
  play({"3", "1", "1E38", "1"});
  EXPECT_EQ(variables().var4, StoredNumber::from(multiply(Number::fromDouble(1E38), Number::fromDouble(0.10875))));
}

// 1E-45 rounds to the smallest single-precision value, about 1.4E-45, whereas 1E-46 rounds to 0
// and would lead back to the menu.
TEST_F(DesignerTest, ResistorOneOf1EMinus45IsNotZero) {
  play({"3", "3", "100", "1E-45"});
  EXPECT_EQ(row(3), "RESISTOR TWO :");
}

TEST_F(DesignerTest, TheShuntFactorCarriesOverBetweenScreens) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    const char* one;
    const char* two;
  };
  // A choice that matches no code is itself used as the series factor, so 6 gives 8 x 6 = 48. The
  // shunt factor changes only when the series factor matches a key; otherwise the last one stands,
  // 0 in a fresh run. Resistor two of the wattage screen shares that variable: after 10 is typed
  // there, the next pad shows 8 x 10 = 80.
  const std::vector<Case> cases = {
      {"fresh run, no code", {"3", "1", "8", "6"}, "48", "0"},
      {"decibels typed as the choice", {"3", "1", "8", "1.5"}, "12", "0"},
      {"series factor typed as the choice", {"3", "1", "8", "0.10875"}, "0.87000000476837", "65.564002990723"},
      {"after a wattage visit", {"3", "3", "100", "4", "10", "1", "1", "8", "7"}, "56", "80"},
      {"second L design", {"3", "1", "8", "2", "1", "1", "8", "9"}, "72", "42.439998626709"},
      {"L then T", {"3", "1", "8", "1", "3", "8", "9"}, "72", "65.564002990723"},
      {"T series factor typed", {"3", "2", "8", "0.057501"}, "0.46000799536705", "69.333602905273"},
      {"zero resistor two clears it", {"3", "1", "8", "1", "3", "8", "1", "3", "1", "1", "0", "1", "8", "9"}, "72",
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.entries);
    EXPECT_EQ(row(0), std::string("RESISTOR ONE :") + c.one);
    EXPECT_EQ(row(1), std::string("RESISTOR TWO :") + c.two);
  }
}

TEST_F(DesignerTest, ZeroResistorTwoLeavesTheShuntFactorPositiveZero) {
  play({"3", "1", "8", "1", "1", "3", "100", "8", "0"});
  // The bits are compared because a negative zero equals 0 as a number but has its sign bit set.
  EXPECT_EQ(variables().shuntFactor.bits(), 0U);
}

TEST_F(DesignerTest, ZeroSumIsRunTimeError25BelowResistorTwo) {
  const ProgramEnd end = play({"1", "3", "100", "5", "-5"});
  EXPECT_EQ(end.kind, EndKind::runtimeError);
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_EQ(row(3), "RESISTOR TWO :-5");
  EXPECT_EQ(row(4), "Run-time error #25 at address 0000:1373");
  // The report is light grey although the run chose white, which is why this test picks scheme 1:
  // under scheme 3 the two could not be told apart.
  EXPECT_EQ(display.cell(4, 0).attribute, colours(Colour::lightGrey));
  EXPECT_EQ(display.cell(3, 0).attribute, colours(Colour::white));
  EXPECT_TRUE(display.cursorShown());
  EXPECT_EQ(display.cursorRow(), 4);
  // The message is 39 characters long, so the cursor rests right behind it with no new line.
  EXPECT_EQ(display.cursorColumn(), 39);
}

TEST_F(DesignerTest, FloatingPointEnds) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    int lastRow;
    std::string lastRowText;
  };
  // Typed values fail above about 3.4E38. In the quotient case the final figure, 5E9, would fit,
  // so the overflow comes from a step on the way: 1E30 over the sum 2E-20 is 5E49. The resistor
  // cases leave row 0 empty because neither result is shown before both are worked out.
  const std::vector<Case> cases = {
      {"colour choice", {"4E38"}, 4, "ENTER CHOICE...4E38"},
      {"menu choice", {"1", "4E38"}, 5, "ENTER CHOICE...4E38"},
      {"impedance", {"3", "1", "-4E38"}, 1, " SPEAKER OHMS :-4E38"},
      {"resistor two overflows", {"3", "1", "1E38", "1"}, 0, ""},
      {"T resistor two overflows", {"3", "2", "1E38", "1"}, 0, ""},
      {"quotient overflows", {"3", "3", "1E30", "1E-20", "1E-20"}, 3, "RESISTOR TWO :1E-20"},
      {"figure overflows", {"3", "3", "1E20", "1E20", "1E20"}, 3, "RESISTOR TWO :1E20"},
      {"final answer", {"3", "3", "100", "8", "8", "4E38"}, 5, "(1)-MAIN MENU (2)-QUIT 4E38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case so that the exact comparison below sees one message, not those of
    // earlier runs as well.
    host.standardOutput.clear();
    const ProgramEnd end = play(c.entries);
    EXPECT_EQ(end.kind, EndKind::floatingPointError);
    EXPECT_EQ(end.exitStatus, 0);
    EXPECT_EQ(host.standardOutput, " Floating point error.\n");
    EXPECT_EQ(row(c.lastRow), c.lastRowText);
    // Nothing appears below the last row, since the message goes to standard output and not to the
    // display.
    EXPECT_EQ(row(c.lastRow + 1), "");
  }
}

TEST_F(DesignerTest, TheColourSchemeHoldsToTheQuitScreen) {
  struct Case {
    const char* choice;
    Colour foreground;
  };
  for (const Case c : {Case{"1", Colour::white}, {"2", Colour::blue}, {"3", Colour::lightGrey}, {"1.5", Colour::lightGrey}}) {
    SCOPED_TRACE(c.choice);
    // Passes through the L, T and wattage screens before quitting, so a screen that reset the
    // colours would show in the last one. Choice 1.5 keeps light grey, as 3 does: it is not cut
    // down to 1.
    play({c.choice, "1", "8", "1", "3", "8", "1", "3", "100", "8", "8", "2"});
    EXPECT_EQ(row(0), quitTitle);
    for (int r = 0; r < 25; ++r) {
      for (int column = 0; column < 80; ++column) ASSERT_EQ(display.cell(r, column).attribute, colours(c.foreground));
    }
  }
}

TEST_F(DesignerTest, QuitScreenEndsAtOnceWithTheCursorBelowThankYou) {
  // Typed ahead, with an entry more than the run needs. The 9 and its Enter are the two keys that
  // must still be waiting; a quit screen that paused for a key would have taken one.
  keyboard.type("3\r4\r9\r");
  const ProgramEnd end = play({});
  EXPECT_EQ(end.kind, EndKind::finished);
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_EQ(keyboard.waiting(), 2U) << "no key is awaited";
  EXPECT_EQ(row(0), quitTitle);
  EXPECT_EQ(row(1), "        " + std::string(designer::designerName));
  EXPECT_EQ(row(2), "     " + std::string(designer::streetAddress));
  EXPECT_EQ(row(3), "     " + std::string(designer::townLine));
  EXPECT_EQ(row(4), " THANK YOU");
  EXPECT_TRUE(display.cursorShown());
  EXPECT_EQ(display.cursorRow(), 5);
  EXPECT_EQ(display.cursorColumn(), 0);
}

}  // namespace
}  // namespace korveld::designer

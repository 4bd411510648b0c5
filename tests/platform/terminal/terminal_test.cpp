// The terminal realisation of the display, keyboard and host, seen from a
// terminal: the probe drives it step by step (see terminal_probe.cpp), and
// korveld itself where only the program's start and end matter.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/cp437.hpp"
#include "platform/display.hpp"
#include "platform/terminal/utf8.hpp"
#include "terminal_harness.hpp"

namespace korveld::testing {
namespace {

const std::string probe = TERMINAL_PROBE;
const std::string korveld = KORVELD_PROGRAM;

PtyOptions probeWith(std::vector<std::string> steps) {
  PtyOptions options;
  options.arguments = {probe};
  options.arguments.insert(options.arguments.end(), steps.begin(), steps.end());
  options.captureErrors = true;
  return options;
}

using Pc = platform::Colour;

bool isRaw(const termios& modes) {
  return (modes.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) == 0 && (modes.c_oflag & OPOST) == 0 &&
         (modes.c_iflag & (ICRNL | IXON)) == 0;
}

// Steps that send far more than a pseudo-terminal holds, with escape
// sequences and UTF-8 characters all through: colours, scrolling, glyphs.
std::vector<std::string> flood() {
  std::vector<std::string> steps;
  for (int round = 0; round < 12; ++round) {
    for (const char* step : {"colours", "scroll:0,0,24,79,lightGrey", "glyphs", "fill:0,0,24,79,lightGrey"}) {
      steps.push_back(step);
    }
  }
  return steps;
}

// Reads the program's output as it comes until the probe has reported this
// many lines.
bool readUntilReported(PtyRun& run, long lines) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    const std::string& reports = run.standardError();
    if (std::count(reports.begin(), reports.end(), '\n') >= lines) return true;
    if (run.hasEnded() || std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the probe reported only " << reports;
      return false;
    }
    run.readSome(1 << 16);
  }
}

// A terminal that takes output slowly: a little at a time, with pauses.
void readSlowly(PtyRun& run, std::chrono::milliseconds lasting) {
  const auto end = std::chrono::steady_clock::now() + lasting;
  while (std::chrono::steady_clock::now() < end && !run.hasEnded()) {
    run.readSome(256);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Where the output stops inside an escape sequence or a UTF-8 character, or
// npos when every one it begins is whole.
std::size_t firstCutSequence(const std::string& output) {
  std::size_t at = 0;
  while (at < output.size()) {
    const auto byte = static_cast<unsigned char>(output[at]);
    std::size_t length = 1;
    if (byte == 0x1b) {
      if (at + 1 >= output.size()) return at;
      length = 2;
      if (output[at + 1] == '[') {
        while (at + length < output.size() && (output[at + length] < 0x40 || output[at + length] > 0x7e)) ++length;
        if (at + length >= output.size()) return at;
        ++length;
      }
    } else if (byte >= 0xc0) {
      length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
      for (std::size_t next = 1; next < length; ++next) {
        if (at + next >= output.size() || (static_cast<unsigned char>(output[at + next]) & 0xc0) != 0x80) return at;
      }
    }
    at += length;
  }
  return std::string::npos;
}

TEST(TerminalDisplay, DrawsEveryCodeAsItsCodePage437GlyphOnTheNormalScreen) {
  PtyRun run(probeWith({"glyphs", "cursor:24,89", "key"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  for (int code = 0; code < 256; ++code) {
    std::string glyph;
    platform::appendUtf8(glyph, platform::cp437Glyphs[static_cast<std::size_t>(code)]);
    const ScreenCell cell = run.cell(code / 32, code % 32);
    EXPECT_EQ(cell.text, glyph) << "code " << code;
    EXPECT_EQ(cell.foreground, paletteColour(Pc::lightGrey)) << "code " << code;
    EXPECT_EQ(cell.background, paletteColour(Pc::black)) << "code " << code;
  }
  EXPECT_FALSE(run.cursor().visible);
  EXPECT_FALSE(run.alternateScreen());
  EXPECT_FALSE(isRaw(run.modesAtStart()));
  EXPECT_TRUE(isRaw(run.modes()));
  EXPECT_EQ(run.lastPrivateMode(7), false) << "autowrap";
  run.type("x");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
}

TEST(TerminalDisplay, ColoursOfEveryAttributeInEveryColourDepth) {
  struct Depth {
    const char* name;
    std::vector<std::string> environment;
    Colour (*expected)(Pc);
  };
  const Depth depths[] = {
      {"16 colours", {"TERM=xterm"}, sixteenColour},
      {"256 colours", {"TERM=xterm-256color"}, paletteColour},
      {"true colour", {"TERM=xterm-256color", "COLORTERM=truecolor"}, trueColour},
  };
  for (const Depth& depth : depths) {
    SCOPED_TRACE(depth.name);
    PtyOptions options = probeWith({"colours", "key"});
    options.environment = depth.environment;
    PtyRun run(options);
    ASSERT_TRUE(run.waitUntilWaitingForKey());
    for (int byte = 0; byte < 256; ++byte) {
      const platform::Attribute attribute = platform::unpackAttribute(static_cast<std::uint8_t>(byte));
      const ScreenCell cell = run.cell(byte / 16, byte % 16);
      EXPECT_EQ(cell.foreground, depth.expected(attribute.foreground)) << "attribute " << byte;
      EXPECT_EQ(cell.background, depth.expected(attribute.background)) << "attribute " << byte;
      EXPECT_EQ(cell.blink, attribute.blink) << "attribute " << byte;
    }
    run.type("x");
    EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  }
}

// The PC's cursor: a blinking underline in the foreground colour of the cell
// it stands on, sent only when that colour changes; the terminal's own
// colour under NO_COLOR, and the terminal's own cursor on the Linux console.
TEST(TerminalDisplay, TheCursorIsABlinkingUnderlineInTheColourOfTheTextUnderIt) {
  const CursorShape underline{CursorShape::Kind::underline, true};
  const std::vector<std::string> steps = {"text:3,0,yellow/blue,abc", "text:5,0,lightGrey,def", "cursor:3,1", "key",
                                          "cursor:3,2", "key", "cursor:5,1", "key"};
  {
    PtyRun run(probeWith(steps));
    for (const char* colour : {"rgb:ff/ff/55", "rgb:ff/ff/55", "rgb:aa/aa/aa"}) {
      ASSERT_TRUE(run.waitUntilWaitingForKey());
      EXPECT_EQ(run.cursorShape(), underline);
      EXPECT_EQ(run.lastCursorColourSent(), colour);
      run.type("x");
    }
    EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
    const std::string& sent = run.transcript();
    std::size_t colours = 0;
    for (std::size_t at = sent.find("\x1b]12;"); at != std::string::npos; at = sent.find("\x1b]12;", at + 1)) ++colours;
    EXPECT_EQ(colours, 2U) << "the colour again only where it changes";
  }
  struct Terminal {
    std::vector<std::string> environment;
    CursorShape shape;
    std::optional<int> shapeSent;
  };
  const Terminal terminals[] = {{{"NO_COLOR=1"}, underline, 3}, {{"TERM=linux"}, CursorShape{}, std::nullopt}};
  for (const Terminal& terminal : terminals) {
    SCOPED_TRACE(terminal.environment[0]);
    PtyOptions options = probeWith(steps);
    options.environment = terminal.environment;
    PtyRun run(options);
    ASSERT_TRUE(run.waitUntilWaitingForKey());
    EXPECT_EQ(run.cursorShape(), terminal.shape);
    EXPECT_EQ(run.lastCursorShapeSent(), terminal.shapeSent);
    EXPECT_EQ(run.lastCursorColourSent(), std::nullopt);
    run.type("xyz");
    EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
    EXPECT_EQ(run.transcript().find("\x1b]112"), std::string::npos) << "no cursor colour given back";
  }
}

TEST(TerminalDisplay, WhileWaitingTheCursorShowsWhereItWasPlacedLastOrNotAtAll) {
  PtyRun run(
      probeWith({"text:3,0,lightGrey,hello", "cursor:5,10", "key", "cursor:24,89", "key", "cursor:0,79", "key"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.cursor(), (Cursor{5, 10, true}));
  run.type("x");
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_FALSE(run.cursor().visible);
  run.type("y");
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.cursor(), (Cursor{0, 79, true}));
  run.type("z");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.rowText(3), "hello");
}

TEST(TerminalDisplay, ScrollingMovesOnlyTheDisplaysRowsOnABiggerTerminal) {
  std::vector<std::string> steps;
  for (int row = 0; row < 25; ++row) {
    steps.push_back("text:" + std::to_string(row) + ",0,lightGrey,row " + std::to_string(row));
  }
  steps.push_back("text:0,79,lightGrey,>");
  steps.push_back("scroll:0,0,24,79,lightGrey/blue");
  steps.push_back("scroll:0,0,24,79,lightGrey/blue");
  steps.push_back("key");
  PtyOptions options = probeWith(steps);
  options.size = {30, 100};
  PtyRun run(options);
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  for (int row = 0; row < 23; ++row) EXPECT_EQ(run.rowText(row), "row " + std::to_string(row + 2));
  for (int row = 23; row < 25; ++row) {
    EXPECT_EQ(run.rowText(row), "");
    for (int column = 0; column < 80; ++column) {
      EXPECT_EQ(run.cell(row, column).background, paletteColour(Pc::blue)) << "row " << row << " column " << column;
    }
    EXPECT_EQ(run.cell(row, 80).background, Colour::terminalDefault());
  }
  for (int row = 25; row < 30; ++row) EXPECT_EQ(run.rowText(row), "") << "row " << row;
  run.type("x");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));

  // Afterwards a shell's output scrolls the whole terminal again.
  run.writeOnTerminal("\x1b[30;1H\nshell");
  ASSERT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.rowText(0), "row 3");
  EXPECT_EQ(run.rowText(29), "shell");
}

TEST(TerminalDisplay, ScrollingPartOfTheDisplayLeavesTheRestAlone) {
  PtyRun run(
      probeWith({"text:0,0,lightGrey,aaaaaaaaaaaaaaa", "text:1,0,lightGrey,bbbbbbbbbbbbbbb",
                 "text:2,0,lightGrey,ccccccccccccccc", "text:3,0,lightGrey,ddd", "scroll:0,0,2,9,lightGrey", "key"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.rowText(0), "bbbbbbbbbbaaaaa");
  EXPECT_EQ(run.rowText(1), "ccccccccccbbbbb");
  EXPECT_EQ(run.rowText(2), "          ccccc");
  EXPECT_EQ(run.rowText(3), "ddd");
  run.type("x");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
}

TEST(TerminalDisplay, DrawingWhatTheTerminalShowsAlreadySendsNothing) {
  PtyRun run(
      probeWith({"fill:0,0,24,79,yellow/blue", "text:0,0,yellow/blue,abc", "cursor:24,89", "key",
                 "fill:0,3,24,79,yellow/blue", "text:0,0,yellow/blue,abc", "cursor:0,3", "cursor:24,89", "key"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  const std::size_t before = run.transcript().size();
  run.type("x");
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.transcript().substr(before), "");
  run.type("y");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
}

TEST(TerminalDisplay, TooSmallATerminalShowsANoticeAndTheDisplayWhenLargeEnoughAgain) {
  PtyRun run(probeWith(
      {"text:0,0,lightGrey,first row", "text:24,0,white/blue,last row", "cursor:12,40", "key", "key", "key"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.resize({20, 70});
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_NE(run.rowText(0).find("80x25"), std::string::npos) << run.screenText();
  EXPECT_NE(run.rowText(0).find("70x20"), std::string::npos) << run.screenText();
  for (int row = 1; row < 20; ++row) EXPECT_EQ(run.rowText(row), "") << "row " << row;
  EXPECT_FALSE(run.cursor().visible);

  run.type("a");
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.standardError(), "key 97\n");

  run.resize({10, 30});
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.rowText(0), "terminal_probe needs 80x25 or");

  run.resize({25, 80});
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.rowText(0), "first row");
  EXPECT_EQ(run.rowText(24), "last row");
  EXPECT_EQ(run.cell(24, 0).background, paletteColour(Pc::blue));
  EXPECT_EQ(run.cursor(), (Cursor{12, 40, true}));
  run.type("b");
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.type("c");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
}

TEST(TerminalDisplay, OneRowShortInAMultiplexerTheNoticeSaysItsStatusLineTakesARow) {
  PtyOptions options = probeWith({"text:0,0,lightGrey,first row", "cursor:24,89", "key", "key"});
  options.environment = {"TMUX=/tmp/tmux-0/default,1,0"};
  options.size = {25, 100};
  PtyRun run(options);
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.resize({24, 100});
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.rowText(0), "terminal_probe needs 80x25 or more; this is 100x24 (tmux's status line takes a row)");
  run.type("a");
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.resize({25, 100});
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.rowText(0), "first row");
  run.type("b");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
}

TEST(TerminalSignals, WindowChangeAndContinueRepaintWhatSomeoneElseWroteOver) {
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "SIGSTOP, then SIGCONT" : "SIGWINCH");
    PtyRun run(probeWith({"text:2,4,lightGrey,mine", "cursor:24,89", "key"}));
    ASSERT_TRUE(run.waitUntilWaitingForKey());
    if (stopped) {
      run.signal(SIGSTOP);
      ASSERT_TRUE(run.waitUntilStopped());
    }
    run.writeOnTerminal("\x1b[H\x1b[2Jsomeone else");
    run.signal(stopped ? SIGCONT : SIGWINCH);
    ASSERT_TRUE(run.waitUntilWaitingForKey());
    EXPECT_EQ(run.rowText(0), "");
    EXPECT_EQ(run.rowText(2), "    mine");
    EXPECT_FALSE(run.cursor().visible);
    run.type("x");
    EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  }
}

TEST(TerminalSignals, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  PtyRun run(probeWith({"text:2,0,lightGrey,before the stop", "cursor:2,7", "key"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.signal(SIGTSTP);
  ASSERT_TRUE(run.waitUntilStopped());
  expectGivenBack(run, {2, 7, true});
  run.writeOnTerminal("\r\n[1]+  Stopped\r\n");

  run.signal(SIGCONT);
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_TRUE(isRaw(run.modes()));
  EXPECT_EQ(run.rowText(2), "before the stop");
  EXPECT_EQ(run.rowText(3), "");
  EXPECT_EQ(run.cursor(), (Cursor{2, 7, true}));
  EXPECT_EQ(run.lastPrivateMode(7), false);
  EXPECT_EQ(run.lastCursorShapeSent(), 3) << "the PC's cursor again";
  EXPECT_EQ(run.lastCursorColourSent(), "rgb:aa/aa/aa");
  run.type("x");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  expectGivenBack(run, {3, 0, true});
}

// SIGTTIN and SIGTTOU sent by another process stop the program as SIGTSTP
// does, the terminal given back first.
TEST(TerminalSignals, EveryStopSignalGivesTheTerminalBackBeforeTheStop) {
  for (const int stop : {SIGTTIN, SIGTTOU}) {
    SCOPED_TRACE(strsignal(stop));
    PtyRun run(probeWith({"text:2,0,lightGrey,before the stop", "cursor:2,7", "key"}));
    ASSERT_TRUE(run.waitUntilWaitingForKey());
    run.signal(stop);
    ASSERT_TRUE(run.waitUntilStopped());
    expectGivenBack(run, {2, 7, true});
    run.signal(SIGCONT);
    ASSERT_TRUE(run.waitUntilWaitingForKey());
    EXPECT_TRUE(isRaw(run.modes()));
    EXPECT_EQ(run.cursor(), (Cursor{2, 7, true}));
    run.type("x");
    EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  }
}

// After an interrupt the probe, asked for two keys, reports nothing until a
// key comes; that key finds the flag set.
void expectTheNextKeyFindsTheInterrupt(PtyRun& run) {
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.standardError(), "");
  run.type("a");
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.type("b");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.standardError(), "key 97 interrupt\nkey 98\n");
}

// A SIGCONT cancels a stop that is still on its way; only one that has
// happened needs it. Pairs at gaps of a few tens of microseconds, while a
// screen is drawn and while the program waits for a key.
TEST(TerminalSignals, AStopThatAContinueHasAnsweredIsNotCarriedOut) {
  const auto stopAndContinue = [](PtyRun& run, int pair) {
    run.signal(SIGTSTP);
    const auto gap = std::chrono::microseconds(pair % 8 * 10);
    for (const auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < gap;) {
    }
    run.signal(SIGCONT);
  };
  std::vector<std::string> steps = flood();
  steps.push_back("cursor:2,3");
  steps.push_back("key");
  PtyRun run(probeWith(steps));
  for (int pair = 0; pair < 16; ++pair) {
    run.readSome(1 << 12);
    stopAndContinue(run, pair);
  }
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  for (int pair = 0; pair < 100; ++pair) {
    stopAndContinue(run, pair);
    ASSERT_TRUE(run.waitUntilWaitingForKey()) << "pair " << pair;
  }
  EXPECT_EQ(run.cursor(), (Cursor{2, 3, true}));
  run.type("x");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  expectGivenBack(run, {3, 0, true});
}

// The kernel stops a job that sets the terminal's modes from the
// background. Killed as a shell kills a stopped job, SIGTERM and then SIGCONT,
// it ends by the signal with nothing on the terminal changed.
TEST(TerminalSignals, ABackgroundJobWaitingForTheTerminalEndsBySignal) {
  for (const bool continuedFirst : {false, true}) {
    SCOPED_TRACE(continuedFirst ? "continued in the background first" : "stopped");
    PtyOptions options = probeWith({"text:0,0,lightGrey,hello", "key"});
    options.background = true;
    PtyRun run(options);
    ASSERT_TRUE(run.waitUntilStopped());
    if (continuedFirst) {
      run.signal(SIGCONT);
      ASSERT_TRUE(run.waitUntilStopped()) << "stopped again";
    }
    run.signal(SIGTERM);
    run.signal(SIGCONT);
    EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(SIGTERM));
    EXPECT_EQ(run.transcript(), "");
    EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()));
  }
}

// A job that a shell has put in the background without stopping it reads a
// key typed meanwhile: it stops as such a read stops a job, the terminal
// given back first, and reads the key once it is in the foreground again.
TEST(TerminalSignals, AReadFromTheBackgroundStopsTheJobInsteadOfEndingTheInput) {
  PtyRun run(probeWith({"text:2,0,lightGrey,before the stop", "cursor:2,7", "key"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.moveToBackground();
  run.type("x");
  ASSERT_TRUE(run.waitUntilStopped());
  expectGivenBack(run, {2, 7, true});
  EXPECT_EQ(run.standardError(), "");
  run.bringToForeground();
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.standardError(), "key 120\n");
  EXPECT_EQ(run.rowText(2), "before the stop");
}

// With standard input and the display on two terminals, only the modes of
// the controlling one stop a job in the background: the other terminal is
// still as found while the job waits, and after it is killed.
TEST(TerminalSignals, ABackgroundJobOnTwoTerminalsWaitsWithNeitherRaw) {
  using Other = PtyOptions::OtherTerminal;
  for (const Other other : {Other::input, Other::output}) {
    SCOPED_TRACE(other == Other::input ? "standard input another terminal" : "standard output another terminal");
    PtyOptions options = probeWith({"text:0,0,lightGrey,hello", "key"});
    options.background = true;
    options.otherTerminal = other;
    PtyRun run(options);
    ASSERT_TRUE(run.waitUntilStopped());
    EXPECT_TRUE(sameModes(run.otherModes(), run.otherModesAtStart()));
    EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()));
    run.signal(SIGTERM);
    run.signal(SIGCONT);
    EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(SIGTERM));
    EXPECT_TRUE(sameModes(run.otherModes(), run.otherModesAtStart()));
    EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()));
  }
}

TEST(TerminalSignals, InterruptOnlySetsTheFlagThatTheNextKeyFindsAndBreakDoesNothing) {
  PtyRun run(probeWith({"interrupt", "key", "key"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.signal(SIGQUIT);
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.signal(SIGINT);
  expectTheNextKeyFindsTheInterrupt(run);
}

TEST(TerminalSignals, ControlKeysTypedOnTheTerminalAreSignalsWhileKeysComeFromAPipe) {
  PtyOptions options = probeWith({"interrupt", "key", "key"});
  options.inputFromPipe = true;
  PtyRun run(options);
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_NE(run.modes().c_lflag & ISIG, 0u);
  run.typeOnTerminal("\x1c");
  ASSERT_TRUE(run.waitUntilWaitingForKey()) << "Ctrl-\\ does nothing while the program runs";
  run.typeOnTerminal("\x1a");
  ASSERT_TRUE(run.waitUntilStopped());
  EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()));
  run.signal(SIGCONT);
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.typeOnTerminal("\x03");
  expectTheNextKeyFindsTheInterrupt(run);
  expectGivenBack(run, {0, 0, true});
}

TEST(TerminalSignals, SignalsIgnoredByWhoeverStartedTheProgramStayIgnored) {
  PtyOptions options = probeWith({"cursor:0,0", "key"});
  options.ignoredSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGPIPE};
  PtyRun run(options);
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  for (const int number : options.ignoredSignals) {
    run.signal(number);
    ASSERT_TRUE(run.waitUntilWaitingForKey()) << strsignal(number);
  }
  run.type("x");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.standardError(), "key 120\n");
  expectGivenBack(run, {0, 0, true});
}

TEST(TerminalEnds, EveryEndGivesTheTerminalBackAsFound) {
  struct End {
    const char* name;
    std::vector<std::string> notifications;
    bool inputFromPipe;
    std::function<void(PtyRun&)> end;
    ExitStatus status;
  };
  const End ends[] = {
      {"normal end", {}, false, [](PtyRun& run) { run.type("x"); }, ExitStatus::exitedWith(0)},
      {"end of input", {}, true, [](PtyRun& run) { run.closeInput(); }, ExitStatus::exitedWith(0)},
      {"SIGTERM", {"interrupt"}, false, [](PtyRun& run) { run.signal(SIGTERM); }, ExitStatus::killedBy(SIGTERM)},
      {"SIGHUP", {"interrupt"}, false, [](PtyRun& run) { run.signal(SIGHUP); }, ExitStatus::killedBy(SIGHUP)},
      {"SIGINT before the take-over", {}, false, [](PtyRun& run) { run.signal(SIGINT); }, ExitStatus::killedBy(SIGINT)},
      {"SIGQUIT after break was given back",
       {"interrupt", "break"},
       false,
       [](PtyRun& run) { run.signal(SIGQUIT); },
       ExitStatus::killedBy(SIGQUIT)},
  };
  for (const End& end : ends) {
    SCOPED_TRACE(end.name);
    std::vector<std::string> steps = end.notifications;
    for (const char* step :
         {"fill:0,0,24,79,white/blue", "text:3,0,white/blue,the last screen", "cursor:3,4", "cursor:24,89", "key"}) {
      steps.push_back(step);
    }
    PtyOptions options = probeWith(steps);
    options.inputFromPipe = end.inputFromPipe;
    PtyRun run(options);
    ASSERT_TRUE(run.waitUntilWaitingForKey());
    end.end(run);
    EXPECT_EQ(run.waitForExit(), end.status);
    expectGivenBack(run, {4, 0, true});
    EXPECT_EQ(run.rowText(3), "the last screen");
    EXPECT_EQ(run.cell(3, 0).background, paletteColour(Pc::blue));
  }
}

// Every signal whose default action ends a process, as signal(7) lists them,
// but SIGKILL, which nothing can catch; each with the notifications under
// which it ends the run. The program's faults are among them as sent by
// another process, which says nothing about the program.
struct EndingSignal {
  int number;
  std::vector<std::string> notifications;
};

std::vector<EndingSignal> endingSignals() {
  const std::vector<std::string> takenOver = {"interrupt"};
  std::vector<EndingSignal> signals = {
      {SIGHUP, takenOver},    {SIGINT, {}},          {SIGQUIT, {"interrupt", "break"}},
      {SIGTERM, takenOver},   {SIGPIPE, takenOver},  {SIGUSR1, takenOver},
      {SIGUSR2, takenOver},   {SIGALRM, takenOver},  {SIGVTALRM, takenOver},
      {SIGPROF, takenOver},   {SIGXCPU, takenOver},  {SIGXFSZ, takenOver},
      {SIGPWR, takenOver},    {SIGIO, takenOver},    {SIGSTKFLT, takenOver},
      {SIGSEGV, takenOver},   {SIGBUS, takenOver},   {SIGFPE, takenOver},
      {SIGILL, takenOver},    {SIGABRT, takenOver},  {SIGTRAP, takenOver},
      {SIGSYS, takenOver}};
  // The real-time signals: both ends of their range and one inside it.
  for (const int number : {SIGRTMIN, SIGRTMIN + 1, (SIGRTMIN + SIGRTMAX) / 2, SIGRTMAX}) {
    signals.push_back({number, takenOver});
  }
  return signals;
}

// Runs the probe drawing and then waiting for a key with the cursor at row
// 3, column 4, ends it by the signal, at the key wait or while a long screen
// goes out to a slow terminal, and checks that the process ended by that
// signal with the terminal given back whole; `after` checks more.
void endBySignal(const EndingSignal& ending, bool flowing, const std::function<void(PtyRun&)>& after = {}) {
  std::vector<std::string> steps = ending.notifications;
  const std::vector<std::string> drawing =
      flowing ? flood() : std::vector<std::string>{"fill:0,0,24,79,white/blue", "text:3,0,white/blue,the last"};
  steps.insert(steps.end(), drawing.begin(), drawing.end());
  steps.push_back("cursor:3,4");
  steps.push_back("key");
  PtyOptions options = probeWith(steps);
  options.size = {30, 100};
  PtyRun run(options);
  ASSERT_TRUE(flowing ? run.waitUntilBlockedWriting() : run.waitUntilWaitingForKey());
  run.signal(ending.number);
  if (flowing) readSlowly(run, std::chrono::seconds(60));
  EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(ending.number));
  EXPECT_EQ(firstCutSequence(run.transcript()), std::string::npos);
  expectGivenBack(run, {4, 0, true});
  EXPECT_EQ(run.lastPrivateMode(25), true) << "cursor shown";
  if (after) after(run);
}

// A signal that ends the run while a long screen goes out to a slow terminal:
// the sequence that was being written is finished, the give-back follows it,
// and the shell gets the terminal in order.
TEST(TerminalEnds, ASignalWhileOutputFlowsGivesTheTerminalBackWhole) {
  for (const EndingSignal& ending : endingSignals()) {
    if (ending.number != SIGTERM && ending.number != SIGHUP && ending.number != SIGINT) continue;
    SCOPED_TRACE(strsignal(ending.number));
    endBySignal(ending, true, [&](PtyRun& run) {
      // With the whole terminal as the scrolling region, a line feed on its
      // last row scrolls every row.
      run.writeOnTerminal("\x1b[1;1Hfirst\x1b[2;1Hsecond\x1b[30;1H\n");
      ASSERT_EQ(run.waitForExit(), ExitStatus::killedBy(ending.number));
      EXPECT_EQ(run.rowText(0).substr(0, 6), "second");
    });
  }
}

// Each at a key wait and while a long screen goes out to a slow terminal:
// the process ends by that signal, the terminal given back whole.
TEST(TerminalEnds, EverySignalThatEndsAProgramEndsTheRunAfterTheGiveBack) {
  for (const bool flowing : {false, true}) {
    for (const EndingSignal& ending : endingSignals()) {
      SCOPED_TRACE(std::string(strsignal(ending.number)) + (flowing ? " while output flows" : " at a key wait"));
      endBySignal(ending, flowing);
    }
  }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif

// A fault of the program itself: the terminal is given back from the fault's
// handler, and the fault then ends the process as it would have. The faults
// that AddressSanitizer handles it reports first, and exits with 1.
TEST(TerminalEnds, AFaultOfTheProgramGivesTheTerminalBackBeforeItEndsTheProcess) {
  struct Fault {
    const char* kind;
    int signal;
    bool reportedBySanitizer;
  };
  const Fault faults[] = {
      {"segv", SIGSEGV, true}, {"stack", SIGSEGV, true}, {"abort", SIGABRT, false}, {"trap", SIGILL, false}};
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.kind);
    PtyRun run(probeWith({"fill:0,0,24,79,white/blue", "text:3,0,white/blue,the last screen", "cursor:3,4", "key",
                          std::string("fault:") + fault.kind}));
    ASSERT_TRUE(run.waitUntilWaitingForKey());
    run.type("x");
    const ExitStatus expected = underAddressSanitizer && fault.reportedBySanitizer ? ExitStatus::exitedWith(1)
                                                                                   : ExitStatus::killedBy(fault.signal);
    EXPECT_EQ(run.waitForExit(), expected) << run.standardError();
    expectGivenBack(run, {4, 0, true});
    EXPECT_EQ(run.lastPrivateMode(25), true) << "cursor shown";
    EXPECT_EQ(run.rowText(3), "the last screen");
  }
}

// The fault's handler waits a second at most for a terminal that takes no
// output, then sets the modes as found, and the fault ends the process.
TEST(TerminalEnds, AFaultWithAFrozenTerminalStillEndsTheProcess) {
  PtyRun run(probeWith({"text:0,0,lightGrey,frozen", "cursor:0,6", "key", "fault:abort"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.freeze();
  run.type("x");
  const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!run.hasEnded() && std::chrono::steady_clock::now() < patience) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(run.hasEnded()) << "still running five seconds after the fault";
  EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(SIGABRT));
  EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()));
}

// A shell that kills a job and at once stops it: the run still ends by the
// first signal, the stop ignored, instead of stopping after the give-back.
// The kernel delivers pending signals in the order of their numbers, SIGTERM
// before the stops, SIGXCPU and the real-time signals after them.
TEST(TerminalEnds, AStopRightAfterAnEndingSignalDoesNotKeepTheRunFromEnding) {
  for (const int ending : {SIGTERM, SIGXCPU, SIGRTMAX}) {
    for (const int stop : {SIGTSTP, SIGTTIN, SIGTTOU}) {
      SCOPED_TRACE(std::string(strsignal(ending)) + ", then " + strsignal(stop));
      PtyRun run(probeWith({"interrupt", "text:3,0,lightGrey,the last screen", "cursor:3,4", "key"}));
      ASSERT_TRUE(run.waitUntilWaitingForKey());
      run.signalGroup(ending);
      run.signalGroup(stop);
      EXPECT_EQ(run.waitForExitOrStop(), ExitStatus::killedBy(ending));
      expectGivenBack(run, {4, 0, true});
      EXPECT_EQ(run.rowText(3), "the last screen");
    }
  }
}

// A real limit on the processor time, in its usual form (`ulimit -t 1`, soft
// and hard the same, where the kernel's SIGXCPU never comes before its
// SIGKILL) and with a soft limit below the hard one: either way the run ends
// by SIGXCPU, the terminal given back.
TEST(TerminalEnds, AProcessorTimeLimitEndsTheRunBySIGXCPUAfterTheGiveBack) {
  for (const rlimit limit : {rlimit{1, 1}, rlimit{1, 2}}) {
    SCOPED_TRACE("soft " + std::to_string(limit.rlim_cur) + ", hard " + std::to_string(limit.rlim_max));
    PtyOptions options = probeWith({"interrupt", "text:3,0,lightGrey,the last screen", "cursor:3,4", "busy"});
    options.processorTime = limit;
    PtyRun run(options);
    EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(SIGXCPU));
    expectGivenBack(run, {4, 0, true});
    EXPECT_EQ(run.rowText(3), "the last screen");
  }
}

// However many signals come meanwhile, the end waits for a frozen terminal
// for a second at most, not a second after the last of them.
TEST(TerminalEnds, AFrozenTerminalHoldsUpTheEndForASecondAtMost) {
  PtyRun run(probeWith({"interrupt", "text:0,0,lightGrey,frozen", "cursor:0,6", "key"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.freeze();
  run.signal(SIGTERM);
  const auto stormEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!run.hasEnded() && std::chrono::steady_clock::now() < stormEnd) {
    run.signal(SIGWINCH);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(run.hasEnded()) << "still running after five seconds of SIGWINCH every 10 ms";
  EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(SIGTERM));
  EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()));
}

// The shell's prompt after the end starts on a line of its own: the end adds
// a line break only where the cursor is not at the start of a line, and on
// the last row that scrolls the terminal.
TEST(TerminalEnds, TheShellsPromptGetsALineOfItsOwn) {
  struct Case {
    const char* cursor;
    Cursor after;
    const char* rowAboveAfter;
  };
  const Case cases[] = {{"cursor:3,0", {3, 0, true}, "above"},
                        {"cursor:3,4", {4, 0, true}, "at"},
                        {"cursor:24,6", {24, 0, true}, "bottom"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    PtyRun run(probeWith(
        {"text:2,0,lightGrey,above", "text:3,0,lightGrey,at", "text:24,0,lightGrey,bottom", c.cursor, "key"}));
    ASSERT_TRUE(run.waitUntilWaitingForKey());
    run.type("x");
    EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
    expectGivenBack(run, c.after);
    EXPECT_EQ(run.rowText(c.after.row - 1), c.rowAboveAfter);
  }
}

TEST(TerminalEnds, AnEndWhileTheSizeNoticeShowsLeavesThePromptBelowIt) {
  struct Case {
    const char* cursor;
    Cursor after;
  };
  const Case cases[] = {{"cursor:0,0", {1, 0, true}}, {"cursor:0,40", {1, 0, true}}, {"cursor:12,40", {13, 0, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    PtyRun run(probeWith({"text:0,0,lightGrey,first row", c.cursor, "key"}));
    ASSERT_TRUE(run.waitUntilWaitingForKey());
    run.resize({20, 70});
    ASSERT_TRUE(run.waitUntilWaitingForKey());
    run.type("x");
    EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
    expectGivenBack(run, c.after);
    EXPECT_NE(run.rowText(0).find("70x20"), std::string::npos) << run.screenText();
  }
}

TEST(TerminalEnds, ASignalArrivingAfterTheLastLookStillEndsTheProcess) {
  PtyRun run(probeWith({"fill:0,0,24,79,white/blue", "text:3,0,white/blue,the last screen", "cursor:3,4", "raise:15"}));
  EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(SIGTERM));
  expectGivenBack(run, {4, 0, true});
  EXPECT_EQ(run.rowText(3), "the last screen");
}

// By SIGHUP, or, when the end of the input comes first, as a write error:
// the give-back cannot reach the terminal.
TEST(TerminalEnds, AHangUpEndsTheRun) {
  PtyRun run(probeWith({"interrupt", "key"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.hangUp();
  const ExitStatus status = run.waitForExit();
  EXPECT_TRUE(status == ExitStatus::killedBy(SIGHUP) || status == ExitStatus::exitedWith(1))
      << ::testing::PrintToString(status);
}

// The display a terminal that hangs up while the keys come from another one,
// so that no SIGHUP ends the run: the drawing after it, and the give-back,
// are lost, and the end says so.
TEST(TerminalEnds, ADisplayThatRefusesOutputIsAWriteError) {
  PtyOptions options = probeWith({"text:0,0,lightGrey,before", "key", "text:1,0,lightGrey,after", "key"});
  options.otherTerminal = PtyOptions::OtherTerminal::output;
  PtyRun run(options);
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.hangUpOtherTerminal();
  run.type("x");
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.type("y");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(1));
  EXPECT_EQ(run.standardError(), "key 120\nkey 121\nterminal_probe: write error: Input/output error\n");
}

TEST(TerminalKeyboard, KeysTypedOnTheTerminal) {
  struct Key {
    const char* typed;
    const char* reported;
  };
  const Key keys[] = {
      {"a", "key 97"},    {"\x03", "key 3"},   {"\x1a", "key 26"},  {"\r", "key 13"},
      {"\x7f", "key 8"},  {"\xc3\xa9", "key 130"}, {"\xe2\x82\xac", "key 0"},
      {"\x1b[A", "key 0"}, {"\x1b[15~", "key 0"}, {"\x1b", "key 27"},
  };
  PtyRun run(probeWith({"keys"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  std::string reports;
  for (const Key& key : keys) {
    run.type(key.typed);
    ASSERT_TRUE(run.waitUntilWaitingForKey());
    reports += std::string(key.reported) + "\n";
    EXPECT_EQ(run.standardError(), reports) << "typed " << ::testing::PrintToString(std::string(key.typed));
  }
  run.type("q");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
}

TEST(TerminalKeyboard, KeysFromAPipeUntilItsEnd) {
  PtyOptions options = probeWith({"keys", "key"});
  options.inputFromPipe = true;
  PtyRun run(options);
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.type("a\n\xc3\xa9\x1b");
  run.closeInput();
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.standardError(), "key 97\nkey 13\nkey 130\nkey 27\nend\nend\n");
}

// The probe's first read takes 256 bytes, which end in the Escape of a
// cursor key; the rest of the key waits to be read while the terminal takes
// a long screen slowly, far longer than the Escape's wait.
TEST(TerminalKeyboard, ASequenceSplitByTheReadStaysWholeWhileTheTerminalIsSlow) {
  std::vector<std::string> steps = flood();
  steps.push_back("key");
  const std::vector<std::string> second = flood();
  steps.insert(steps.end(), second.begin(), second.end());
  steps.push_back("keys");
  PtyRun run(probeWith(steps));
  ASSERT_TRUE(run.waitUntilBlockedWriting());
  const std::string typed = std::string(255, 'a') + "\x1b[Aq";
  run.type(typed);
  ASSERT_TRUE(run.waitUntilTypedArrived(typed.size()));
  ASSERT_TRUE(readUntilReported(run, 1));
  ASSERT_TRUE(run.waitUntilBlockedWriting());
  readSlowly(run, std::chrono::milliseconds(150));
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  std::string reports;
  for (int key = 0; key < 255; ++key) reports += "key 97\n";
  EXPECT_EQ(run.standardError(), reports + "key 0\nkey 113\n");
}

TEST(TerminalKeyboard, PeekSeesTheFirstWaitingKeyOnlyAndNeverWaits) {
  PtyRun run(probeWith({"peek", "key", "peek", "take", "peek", "key"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.standardError(), "peek none\n");
  run.type("xyz");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.standardError(), "peek none\nkey 120\npeek 121\npeek 122\nkey 122\n");
}

// The wait is known to block without a timeout, so a short look shows a spin.
TEST(TerminalKeyboard, WaitingForAKeyUsesNoProcessorTime) {
  PtyRun run(probeWith({"key"}));
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  const long before = run.cpuTicks();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const long after = run.cpuTicks();
  ASSERT_GE(before, 0);
  EXPECT_LE(after - before, 2) << "clock ticks used in 200 ms of waiting";
  run.type("x");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
}

TEST(TerminalHost, StandardOutputOnTheTerminalStartsAtTheLogicalCursorInDefaultColours) {
  PtyRun run(probeWith({"fill:0,0,24,79,white/blue", "text:3,0,white/blue,abc", "cursor:3,3", "cursor:24,89",
                        "stdout: Floating point error.\n"}));
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.rowText(3), "abc Floating point error.");
  EXPECT_EQ(run.cell(3, 2).background, paletteColour(Pc::blue));
  EXPECT_EQ(run.cell(3, 4).foreground, Colour::terminalDefault());
  EXPECT_EQ(run.cell(3, 4).background, Colour::terminalDefault());
  expectGivenBack(run, {4, 0, true});
}

TEST(TerminalHost, StandardOutputBeforeTheDisplayIsUsedLeavesTheTerminalUntouched) {
  PtyRun run(probeWith({"stdout:\nNot enough memory\n"}));
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.transcript(), "\r\nNot enough memory\r\n");
  EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()));
}

TEST(TerminalHost, RedirectedStandardOutputLeavesTheScreenAlone) {
  PtyOptions options =
      probeWith({"text:3,0,lightGrey,abc", "cursor:3,3", "cursor:24,89", "stdout: Floating point error.\n"});
  options.captureOutput = true;
  PtyRun run(options);
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.standardOutput(), " Floating point error.\n");
  EXPECT_EQ(run.rowText(3), "abc");
  expectGivenBack(run, {4, 0, true});
}

TEST(TerminalOpen, ATerminalThatCannotDrawTheDisplayIsRefusedWithoutTouchingIt) {
  struct Case {
    ScreenSize size;
    std::vector<std::string> environment;
    const char* needed;
    const char* found;
  };
  const char* const bigEnough = "needs 80x25 or more; ";
  const Case cases[] = {{{24, 80}, {}, bigEnough, "this is 80x24\n"},
                        {{25, 79}, {}, bigEnough, "this is 79x25"},
                        {{0, 0}, {}, bigEnough, "does not report its size"},
                        {{25, 80}, {"TERM=dumb"}, "can place the cursor", "TERM is dumb"},
                        // One row short in a multiplexer, its status line is the likely cause.
                        {{24, 80}, {"TMUX=/tmp/tmux-0/default,1,0"}, bigEnough,
                         "this is 80x24 (tmux's status line takes a row)\n"},
                        {{24, 100}, {"STY=1.pts-0.host"}, bigEnough, "this is 100x24 (screen's status line takes a row)"},
                        {{23, 80}, {"TMUX=/tmp/tmux-0/default,1,0"}, bigEnough, "this is 80x23\n"},
                        {{24, 79}, {"STY=1.pts-0.host"}, bigEnough, "this is 79x24\n"},
                        {{24, 80}, {"TMUX="}, bigEnough, "this is 80x24\n"}};
  for (const std::string& program : {probe, korveld}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(program + " on " + c.found);
      PtyOptions options;
      options.arguments = {program};
      options.size = c.size;
      options.environment = c.environment;
      options.captureErrors = true;
      PtyRun run(options);
      EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(1));
      const std::string errors = run.standardError();
      // After the name the program gives itself, which here is its file's.
      EXPECT_EQ(errors.rfind(std::filesystem::path(program).filename().string() + ": ", 0), 0U) << errors;
      EXPECT_NE(errors.find(c.needed), std::string::npos) << errors;
      EXPECT_NE(errors.find(c.found), std::string::npos) << errors;
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
      EXPECT_EQ(run.transcript(), "");
      EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()));
    }
  }
}

TEST(TerminalOpen, NoTerminalAtAllIsRefused) {
  for (const std::string& program : {probe, korveld}) {
    SCOPED_TRACE(program);
    const CapturedRun run = runWithoutTerminal({program});
    EXPECT_EQ(run.status, ExitStatus::exitedWith(1));
    EXPECT_EQ(run.errors, std::filesystem::path(program).filename().string() +
                              ": needs a terminal to draw on; standard output is not a terminal and there is no "
                              "controlling terminal\n");
    EXPECT_EQ(run.output, "");
  }
}

TEST(TerminalKorveld, ATerminationSignalAtTheFirstPromptGivesTheTerminalBack) {
  PtyOptions options;
  options.arguments = {korveld};
  PtyRun run(options);
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_TRUE(isRaw(run.modes()));
  const Cursor atPrompt = run.cursor();
  run.signal(SIGTERM);
  EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(SIGTERM));
  expectGivenBack(run, {atPrompt.row + 1, 0, true});
}

// Keys that never pause, none of them typing anything (a pipe from
// /dev/zero), still let the screen drawn so far reach the terminal.
TEST(TerminalKorveld, KeysThatNeverPauseStillLetTheScreenOut) {
  PtyOptions options;
  options.arguments = {korveld};
  options.inputFromPipe = true;
  PtyRun run(options);
  std::atomic<bool> flooding{true};
  std::thread flood([&] {
    const std::string keysWithoutACharacter(4096, '\0');
    while (flooding) run.type(keysWithoutACharacter);
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (run.rowText(4) != "ENTER CHOICE..." && std::chrono::steady_clock::now() < deadline) {
    run.readSome(1 << 16);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  flooding = false;
  flood.join();
  EXPECT_EQ(run.rowText(0), " KORVELD");
  EXPECT_EQ(run.rowText(4), "ENTER CHOICE...");
  run.signal(SIGTERM);
  EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(SIGTERM));
}

// Output goes out when the program waits, not with every character.
TEST(TerminalKorveld, AWholeScreenReachesTheTerminalInAFewWrites) {
  PtyOptions options;
  options.arguments = {korveld};
  PtyRun run(options);
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  const long before = run.writeCalls();
  run.type("2\r");
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_LE(run.writeCalls() - before, 3);
  EXPECT_EQ(run.rowText(0), "MAIN MENU");
  EXPECT_EQ(run.cell(0, 0).foreground, paletteColour(Pc::blue));
  run.signal(SIGTERM);
  EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(SIGTERM));
}

}  // namespace
}  // namespace korveld::testing

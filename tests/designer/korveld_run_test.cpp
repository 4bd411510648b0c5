// Whole runs of korveld on a pseudo-terminal, from start-up to each end: the
// last screen cell by cell, the cursor, the exit status and the terminal given
// back.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "designer/settings.hpp"
#include "terminal_harness.hpp"

namespace korveld::testing {
namespace {

// The PC colours the screens use, as a terminal of 256 colours shows them
// (the harness says TERM=xterm-256color).
const Colour black = paletteColour(platform::Colour::black);
const Colour blue = paletteColour(platform::Colour::blue);
const Colour lightGrey = paletteColour(platform::Colour::lightGrey);
const Colour white = paletteColour(platform::Colour::white);

PtyOptions korveld() {
  PtyOptions options;
  options.arguments = {KORVELD_PROGRAM};
  return options;
}

// Types each entry and Enter, waiting for the prompt before each one.
void enter(PtyRun& run, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    ASSERT_TRUE(run.waitUntilWaitingForKey()) << run.screenText();
    run.type(entry + "\r");
  }
}

void expectRows(const PtyRun& run, const std::vector<std::string>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(run.rowText(static_cast<int>(r)), rows[r]) << "row " << r;
  }
  for (int r = static_cast<int>(rows.size()); r < 25; ++r) EXPECT_EQ(run.rowText(r), "") << "row " << r;
}

// Every cell of the display, text or blank, in these colours.
void expectColours(const PtyRun& run, Colour foreground, Colour background) {
  for (int r = 0; r < 25; ++r) {
    for (int column = 0; column < 80; ++column) {
      const ScreenCell cell = run.cell(r, column);
      ASSERT_EQ(cell.foreground, foreground) << r << "," << column;
      ASSERT_EQ(cell.background, background) << r << "," << column;
    }
  }
}

TEST(KorveldRun, QuitScreenInWhiteStaysAfterTheEnd) {
  PtyRun run(korveld());
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  expectRows(run, {" KORVELD", " DESIGNED BY : " + std::string(designer::designerName), "(1)-BLACK + WHITE",
                   "(2)-BLUE + BLACK", "ENTER CHOICE..."});
  expectColours(run, lightGrey, black);
  EXPECT_EQ(run.cursor(), (Cursor{4, 15, true}));

  enter(run, {"1", "4"});
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  expectRows(run, {" SEND DONATIONS OR FEEDBACK TO:", "        " + std::string(designer::designerName),
                   "     " + std::string(designer::streetAddress), "     " + std::string(designer::townLine),
                   " THANK YOU"});
  expectColours(run, white, black);
  expectGivenBack(run, {5, 0, true});
  EXPECT_NE(run.transcript().find("SEND DONATIONS OR FEEDBACK TO:"), std::string::npos)
      << "a blank between words costs one byte, not a cursor move";
}

TEST(KorveldRun, AnUnexpectedArgumentEndsWithStatus2BeforeTheTerminalIsTouched) {
  PtyOptions options = korveld();
  options.arguments.push_back("--colour=blue");
  options.captureErrors = true;
  PtyRun run(options);
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(2));
  EXPECT_EQ(run.standardError(), "korveld: unexpected argument '--colour=blue'; usage: korveld [-h | --help | --version]\n");
  EXPECT_EQ(run.transcript(), "");
  EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()));
}

TEST(KorveldRun, LNetworkInBlueThenQuit) {
  PtyRun run(korveld());
  enter(run, {"2", "1", "8", "1"});
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  expectRows(run, {"RESISTOR ONE :0.87000000476837", "RESISTOR TWO :65.564002990723", "(1)-MAIN MENU (2)-QUIT :"});
  expectColours(run, blue, black);
  EXPECT_EQ(run.cursor(), (Cursor{2, 24, true}));

  run.type("2\r");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.rowText(4), " THANK YOU");
  expectGivenBack(run, {5, 0, true});
}

TEST(KorveldRun, ZeroSumEndsWithRunTimeError25InLightGrey) {
  PtyRun run(korveld());
  enter(run, {"1", "3", "100", "5", "-5"});
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  expectRows(run, {"WATTAGE", "WATTAGE(CHANNEL) :100", "RESISTOR ONE :5", "RESISTOR TWO :-5",
                   "Run-time error #25 at address 0000:1373"});
  EXPECT_EQ(run.cell(3, 0).foreground, white);
  EXPECT_EQ(run.cell(4, 0).foreground, lightGrey);
  EXPECT_EQ(run.cell(4, 38).foreground, lightGrey);
  expectGivenBack(run, {5, 0, true});
}

TEST(KorveldRun, OverflowEndsWithTheFloatingPointErrorAtTheCursor) {
  PtyRun run(korveld());
  enter(run, {"1", "4E38"});
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.rowText(5), "ENTER CHOICE...4E38");
  EXPECT_EQ(run.rowText(6), " Floating point error.");
  EXPECT_EQ(run.cell(6, 1).foreground, Colour::terminalDefault());
  EXPECT_EQ(run.cell(6, 1).background, Colour::terminalDefault());
  expectGivenBack(run, {7, 0, true});
}

TEST(KorveldRun, AnInterruptEndsTheRunAtTheNextKey) {
  PtyRun run(korveld());
  enter(run, {"3"});
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.signal(SIGINT);
  ASSERT_TRUE(run.waitUntilWaitingForKey()) << "the interrupt alone ends nothing";
  run.type("1");
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.rowText(5), "ENTER CHOICE...");
  expectGivenBack(run, {6, 0, true});
}

PtyOptions korveldWith(const std::function<void(PtyOptions&)>& change) {
  PtyOptions options = korveld();
  change(options);
  return options;
}

// Standard output a full disk, as /dev/full is.
void toAFullDevice(PtyOptions& options) { options.redirections.push_back({STDOUT_FILENO, "/dev/full", O_WRONLY}); }

// Ends that leave the terminal to the shell: the rows show where the run
// stopped, and the cursor is given back below them with nothing under it.
// Standard error says nothing and the status is 0, but when output was lost
// or the keys could not be read: then standard error tells why, after the
// give-back, and the status is 1.
TEST(KorveldRun, EachEndGivesTheTerminalBackBelowTheLastScreen) {
  struct End {
    const char* how;
    PtyOptions options;
    std::function<void(PtyRun&)> play;
    std::vector<std::pair<int, std::string>> rows;
    Cursor givenBack;
    std::string errors;
  };
  const auto typing = [](std::vector<std::string> entries) {
    return [entries](PtyRun& run) { enter(run, entries); };
  };
  const End ends[] = {
      {"Ctrl-C typed ahead ends before the next screen writes", korveld(),
       [](PtyRun& run) {
         ASSERT_TRUE(run.waitUntilWaitingForKey());
         run.type("3\r\x03");
       },
       {},
       {0, 0, true},
       ""},
      {"Ctrl-C at a prompt is ignored", korveld(), typing({"3", "\x03" "4"}), {{4, " THANK YOU"}}, {5, 0, true}, ""},
      {"the floating-point error to a pipe nobody reads",
       korveldWith([](PtyOptions& options) { options.captureOutput = true; }),
       [](PtyRun& run) {
         run.closeOutput();
         enter(run, {"1", "4E38"});
       },
       {{5, "ENTER CHOICE...4E38"}},
       {6, 0, true},
       "korveld: write error: Broken pipe\n"},
      {"the floating-point error to a full disk", korveldWith(toAFullDevice), typing({"1", "4E38"}),
       {{5, "ENTER CHOICE...4E38"}}, {6, 0, true}, "korveld: write error: No space left on device\n"},
      {"the quit screen with standard output a full disk", korveldWith(toAFullDevice), typing({"1", "4"}),
       {{4, " THANK YOU"}}, {5, 0, true}, ""},
      // `nohup korveld` on a terminal: standard input /dev/null, open for
      // writing only.
      {"standard input that cannot be read",
       korveldWith([](PtyOptions& options) { options.redirections.push_back({STDIN_FILENO, "/dev/null", O_WRONLY}); }),
       [](PtyRun&) {}, {{4, "ENTER CHOICE..."}}, {5, 0, true},
       "korveld: cannot read the keyboard: Bad file descriptor\n"},
      {"standard input a directory",
       korveldWith([](PtyOptions& options) { options.redirections.push_back({STDIN_FILENO, "/", O_RDONLY}); }),
       [](PtyRun&) {}, {{4, "ENTER CHOICE..."}}, {5, 0, true}, "korveld: cannot read the keyboard: Is a directory\n"},
      {"the end of piped input", korveldWith([](PtyOptions& options) { options.inputFromPipe = true; }),
       [](PtyRun& run) {
         enter(run, {"3", "2", "8"});
         run.closeInput();
       },
       {{0, "T NETWORK DESIGN"}, {7, "ENTER CHOICE..."}},
       {8, 0, true},
       ""},
      {"a closed standard input, at the first prompt",
       korveldWith([](PtyOptions& options) { options.inputClosed = true; }), [](PtyRun&) {},
       {{4, "ENTER CHOICE..."}}, {5, 0, true}, ""},
      // `korveld </dev/tty`: the keys come from the display's own terminal,
      // so Ctrl-C is a key.
      {"keys from the terminal opened as /dev/tty", korveldWith([](PtyOptions& options) { options.inputFromDevTty = true; }),
       [](PtyRun& run) {
         ASSERT_TRUE(run.waitUntilWaitingForKey());
         run.type("\x03");
         enter(run, {"1", "4"});
       },
       {{4, " THANK YOU"}},
       {5, 0, true},
       ""},
  };
  for (const End& end : ends) {
    SCOPED_TRACE(end.how);
    PtyOptions options = end.options;
    options.captureErrors = true;
    PtyRun run(options);
    end.play(run);
    EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(end.errors.empty() ? 0 : 1));
    EXPECT_EQ(run.standardError(), end.errors);
    for (const auto& [row, text] : end.rows) EXPECT_EQ(run.rowText(row), text) << "row " << row;
    for (int row = end.givenBack.row; row < 25; ++row) EXPECT_EQ(run.rowText(row), "") << "row " << row;
    expectGivenBack(run, end.givenBack);
  }
}

// The notice on a terminal made too small while korveld runs, in full.
TEST(KorveldRun, ATerminalMadeTooSmallShowsTheNotice) {
  PtyRun run(korveld());
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.resize({25, 79});
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.rowText(0), "korveld needs 80x25 or more; this is 79x25");
  run.resize({25, 80});
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  EXPECT_EQ(run.rowText(0), " KORVELD");
}

// AddressSanitizer needs far more address space than any limit tried here.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSpaceCanBeLimited = false;
#else
constexpr bool addressSpaceCanBeLimited = true;
#endif
constexpr rlim_t pageSize = 4096;

std::unique_ptr<PtyRun> startWithAddressSpace(rlim_t limit, std::vector<std::string> arguments = {}) {
  PtyOptions options = korveld();
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  options.addressSpace = limit;
  options.captureOutput = true;
  options.captureErrors = true;
  return std::make_unique<PtyRun>(options);
}

// The smallest address-space limit at which korveld reaches its first
// prompt, to a page.
rlim_t firstPromptLimit() {
  rlim_t low = 0;
  rlim_t high = rlim_t{1} << 30;
  while (high - low > pageSize) {
    const rlim_t middle = (low + high) / 2 / pageSize * pageSize;
    (startWithAddressSpace(middle)->waitUntilWaitingForKeyOrExit() ? low : high) = middle;
  }
  return high;
}

// Under address-space limits from the one where korveld reaches its first
// prompt down to those where the program cannot even be loaded, every start
// either gets there or ends with the life cycle's report and status 1, the
// terminal untouched.
TEST(KorveldRun, TooLittleMemoryEndsWithNotEnoughMemory) {
  if (!addressSpaceCanBeLimited) GTEST_SKIP() << "under AddressSanitizer";
  int reported = 0;
  for (rlim_t limit = firstPromptLimit() - pageSize; limit > 0; limit -= pageSize) {
    SCOPED_TRACE("address space limit " + std::to_string(limit));
    const auto run = startWithAddressSpace(limit);
    const std::optional<ExitStatus> ended = run->waitUntilWaitingForKeyOrExit();
    if (!ended) continue;
    // The dynamic loader's own failure: the program never ran.
    if (*ended == ExitStatus::exitedWith(127)) break;
    EXPECT_EQ(*ended, ExitStatus::exitedWith(1)) << run->standardError();
    EXPECT_EQ(run->standardOutput(), "\nNot enough memory\n");
    EXPECT_EQ(run->standardError(), "");
    EXPECT_EQ(run->transcript(), "");
    EXPECT_TRUE(sameModes(run->modes(), run->modesAtStart()));
    ++reported;
  }
  EXPECT_GT(reported, 0) << "no limit left too little memory for the run";
}

// --help and --version need no memory beyond what loading the program takes:
// under every limit too small for a run, their text is shown whole.
TEST(KorveldRun, HelpAndVersionAreShownUnderAnyLimitThatLetsTheProgramLoad) {
  if (!addressSpaceCanBeLimited) GTEST_SKIP() << "under AddressSanitizer";
  const rlim_t lowestForARun = firstPromptLimit();
  int shown = 0;
  for (const std::string option : {"--help", "--version"}) {
    const auto plenty = startWithAddressSpace(lowestForARun, {option});
    ASSERT_EQ(plenty->waitForExit(), ExitStatus::exitedWith(0));
    const std::string text = plenty->standardOutput();
    for (rlim_t limit = lowestForARun - pageSize; limit > 0; limit -= pageSize) {
      SCOPED_TRACE(option + " under the address space limit " + std::to_string(limit));
      const auto run = startWithAddressSpace(limit, {option});
      const ExitStatus ended = run->waitForExit();
      if (ended == ExitStatus::exitedWith(127)) break;
      EXPECT_EQ(ended, ExitStatus::exitedWith(0)) << run->standardError();
      EXPECT_EQ(run->standardOutput(), text);
      EXPECT_EQ(run->standardError(), "");
      ++shown;
    }
  }
  EXPECT_GT(shown, 0) << "no limit left too little memory for a run";
}

TEST(KorveldRun, ATerminationSignalWhileTypingGivesTheTerminalBack) {
  PtyRun run(korveld());
  enter(run, {"3"});
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.type("12");
  ASSERT_TRUE(run.waitUntilWaitingForKey());
  run.signal(SIGTERM);
  EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(SIGTERM));
  EXPECT_EQ(run.rowText(5), "ENTER CHOICE...12");
  expectGivenBack(run, {6, 0, true});
}

// `korveld >file` under `ulimit -f 0`: the floating-point error's message
// cannot be written, and the signal that its write raises ends the run after
// the terminal is given back, as it ends any program.
TEST(KorveldRun, AFileSizeLimitOnStandardOutputEndsByItsSignalAfterTheGiveBack) {
  PtyOptions options = korveld();
  options.outputToFile = true;
  options.fileSize = 0;
  PtyRun run(options);
  enter(run, {"1", "4E38"});
  EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(SIGXFSZ));
  EXPECT_EQ(run.standardOutput(), "");
  EXPECT_EQ(run.rowText(5), "ENTER CHOICE...4E38");
  expectGivenBack(run, {6, 0, true});
}

// NO_COLOR: the screens are drawn in the terminal's own colours.
namespace withoutColour {

bool selectsAColour(int parameter) {
  return (parameter >= 30 && parameter <= 38) || (parameter >= 40 && parameter <= 48) ||
         (parameter >= 90 && parameter <= 97) || (parameter >= 100 && parameter <= 107);
}

// Every SGR in the output that sets a foreground or background colour, in
// any of the 16-colour, 256-colour or 24-bit forms.
std::vector<std::string> colourSequences(const std::string& output) {
  std::vector<std::string> found;
  for (std::size_t start = output.find("\x1b["); start != std::string::npos; start = output.find("\x1b[", start + 1)) {
    const std::size_t end = output.find_first_not_of("0123456789;:", start + 2);
    if (end == std::string::npos || output[end] != 'm') continue;
    const std::string sequence = output.substr(start, end + 1 - start);
    int parameter = 0;
    for (std::size_t i = start + 2; i <= end; ++i) {
      if (output[i] >= '0' && output[i] <= '9') {
        parameter = parameter * 10 + (output[i] - '0');
        continue;
      }
      if (selectsAColour(parameter)) {
        found.push_back(sequence);
        break;
      }
      parameter = 0;
    }
  }
  return found;
}

TEST(KorveldRun, NoColorDrawsWithoutAnyColourSequence) {
  PtyOptions options = korveld();
  options.environment = {"NO_COLOR=1", "COLORTERM=truecolor"};
  PtyRun run(options);
  enter(run, {"1", "4"});
  EXPECT_EQ(run.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(run.rowText(4), " THANK YOU");
  expectColours(run, Colour::terminalDefault(), Colour::terminalDefault());
  EXPECT_EQ(colourSequences(run.transcript()), std::vector<std::string>{});
  EXPECT_NE(run.transcript().find("\x1b[0;1m"), std::string::npos) << "white is drawn bold";
  expectGivenBack(run, {5, 0, true});
}

}  // namespace withoutColour

}  // namespace
}  // namespace korveld::testing

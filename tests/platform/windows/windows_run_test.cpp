// korveld.exe under wine on a pseudo-terminal against the terminal program,
// run by run: the same keys to both, and at each prompt and after the end
// the same screen text, colours and cursor, and the same exit status.
//
// The terminal program's screens are taken where it waits for a key; the
// exe's console is wine's, another process, so the exe's run waits until
// its screen is the one taken (or the patience runs out) before it types
// on, and after the end until the console has drawn the last screen.
// Ctrl-C typed at wine's console is a signal there, not a key, so the
// Windows console tests keep the Ctrl-C cases.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "terminal_harness.hpp"

namespace korveld::testing {
namespace {

const ScreenSize pcScreen{25, 80};

// What one program showed at a moment.
struct Screen {
  std::vector<std::string> rows;
  std::vector<Colour> foregrounds;
  std::vector<Colour> backgrounds;
  Cursor cursor;
};

// A hidden cursor's place is not seen.
bool sameCursor(const Cursor& a, const Cursor& b) { return a.visible == b.visible && (!a.visible || a == b); }

bool operator==(const Screen& a, const Screen& b) {
  return a.rows == b.rows && a.foregrounds == b.foregrounds && a.backgrounds == b.backgrounds &&
         sameCursor(a.cursor, b.cursor);
}

// wine's console leaves light grey on black, the console's own colours, as
// the terminal's default colours; the terminal program names them.
Colour asNamed(Colour colour, platform::Colour byDefault) {
  return colour.kind == Colour::Kind::terminalDefault ? sixteenColour(byDefault) : colour;
}

Screen screenOf(const PtyRun& run, ScreenSize size = pcScreen) {
  Screen screen;
  for (int row = 0; row < size.rows; ++row) {
    screen.rows.push_back(run.rowText(row));
    for (int column = 0; column < size.columns; ++column) {
      const ScreenCell cell = run.cell(row, column);
      screen.foregrounds.push_back(asNamed(cell.foreground, platform::Colour::lightGrey));
      screen.backgrounds.push_back(asNamed(cell.background, platform::Colour::black));
    }
  }
  screen.cursor = run.cursor();
  return screen;
}

// The rows, cursor and first cells that differ, for a failure message.
std::string differences(const Screen& terminal, const Screen& windows) {
  std::ostringstream text;
  for (std::size_t row = 0; row < terminal.rows.size(); ++row) {
    if (terminal.rows[row] != windows.rows[row]) {
      text << "row " << row << ": terminal \"" << terminal.rows[row] << "\", exe \"" << windows.rows[row] << "\"\n";
    }
  }
  if (!sameCursor(terminal.cursor, windows.cursor)) {
    text << "cursor: terminal " << ::testing::PrintToString(terminal.cursor) << ", exe "
         << ::testing::PrintToString(windows.cursor) << "\n";
  }
  int shown = 0;
  for (std::size_t cell = 0; cell < terminal.foregrounds.size() && shown < 5; ++cell) {
    if (terminal.foregrounds[cell] != windows.foregrounds[cell] ||
        terminal.backgrounds[cell] != windows.backgrounds[cell]) {
      text << "colours at cell " << cell << ": terminal "
           << ::testing::PrintToString(terminal.foregrounds[cell]) << " on "
           << ::testing::PrintToString(terminal.backgrounds[cell]) << ", exe "
           << ::testing::PrintToString(windows.foregrounds[cell]) << " on "
           << ::testing::PrintToString(windows.backgrounds[cell]) << "\n";
      ++shown;
    }
  }
  return text.str();
}

// What the exe writes as text where the terminal program writes `text`:
// lines end in CR LF, and the help names the manual that ships beside it.
std::string asWindowsText(std::string text) {
  const std::string terminalManual = "korveld(1)";
  if (const std::size_t at = text.find(terminalManual); at != std::string::npos) {
    text.replace(at, terminalManual.size(), "korveld.txt, beside korveld.exe");
  }
  std::string lines;
  for (const char c : text) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return lines;
}

struct Flow {
  const char* name;
  std::vector<std::string> entries;  // each typed with Enter, one a prompt
  bool inputFromPipe = false;        // and closed after the last entry
  bool outputToPipe = false;         // the screen on the console all the same
  // Files on the program's descriptors that make it fail (/dev/full, which
  // refuses every write): standard error tells it below the last screen, in
  // words that the two systems put differently.
  std::vector<PtyOptions::Redirection> failing = {};
};
void PrintTo(const Flow& flow, std::ostream* out) { *out << flow.name; }

// The screens at each prompt, then the last one and the status.
struct Taken {
  std::vector<Screen> prompts;
  Screen last;
  ExitStatus status;
  std::string output;
};

// The rows cut where a line on standard error would give the system's own
// words for an error, after the program's name and what failed, the cells
// from there on in one colour.
Screen withoutTheSystemsWords(Screen screen) {
  const auto columns = static_cast<std::size_t>(pcScreen.columns);
  for (std::size_t row = 0; row < screen.rows.size(); ++row) {
    std::string& text = screen.rows[row];
    const std::size_t words = text.find(": ", text.find(": ") + 1);
    if (words == std::string::npos) continue;
    text.resize(words);
    for (std::size_t column = words; column < columns; ++column) {
      screen.foregrounds[row * columns + column] = Colour::terminalDefault();
      screen.backgrounds[row * columns + column] = Colour::terminalDefault();
    }
  }
  return screen;
}

PtyOptions optionsFor(const Flow& flow, std::vector<std::string> arguments) {
  PtyOptions options;
  options.arguments = std::move(arguments);
  options.inputFromPipe = flow.inputFromPipe;
  options.captureOutput = flow.outputToPipe;
  options.redirections = flow.failing;
  return options;
}

// The terminal program in the terminal's own 16 colours, as wine's console
// draws the exe's.
PtyOptions terminalProgram(const Flow& flow) {
  PtyOptions options = optionsFor(flow, {KORVELD_PROGRAM});
  options.environment = {"TERM=xterm"};
  return options;
}

void endInput(const Flow& flow, PtyRun& run) {
  if (flow.inputFromPipe) run.closeInput();
}

Taken onTheTerminal(const Flow& flow) {
  PtyRun run(terminalProgram(flow));
  Taken taken;
  for (const std::string& entry : flow.entries) {
    if (!run.waitUntilWaitingForKey()) return taken;
    taken.prompts.push_back(screenOf(run));
    run.type(entry + "\r");
  }
  endInput(flow, run);
  taken.status = run.waitForExit();
  taken.last = screenOf(run);
  taken.output = run.standardOutput();
  return taken;
}

// Wine's console turns the terminal's echo off once it reads keys from it,
// which may be after it has drawn the first screen: a key typed before then
// would be echoed by the terminal itself, over the screen.
bool readsKeys(const PtyRun& run) { return (run.modes().c_lflag & ECHO) == 0; }

PtyOptions underWine(const Flow& flow) {
  PtyOptions options = optionsFor(flow, {KORVELD_WINE, KORVELD_WINDOWS_EXE});
  options.environment = {"WINEPREFIX=" KORVELD_WINE_PREFIX, "WINEDEBUG=-all"};
  return options;
}

class WindowsRun : public ::testing::TestWithParam<Flow> {};

TEST_P(WindowsRun, ShowsTheTerminalProgramsScreensAndEndsAsItDoes) {
  const Flow& flow = GetParam();
  const Taken terminal = onTheTerminal(flow);
  ASSERT_EQ(terminal.prompts.size(), flow.entries.size()) << "the terminal program's own run did not get through";

  PtyRun exe(underWine(flow));
  for (std::size_t step = 0; step < flow.entries.size(); ++step) {
    const Screen& wanted = terminal.prompts[step];
    ASSERT_TRUE(exe.waitUntilShown([&wanted, &flow](const PtyRun& run) {
      return screenOf(run) == wanted && (flow.inputFromPipe || readsKeys(run));
    }))
        << "prompt " << step << (exe.hasEnded() ? " never came: the exe ended" : " differs") << ":\n"
        << differences(wanted, screenOf(exe)) << "exe's screen:\n"
        << exe.screenText();
    exe.type(flow.entries[step] + "\r");
  }
  endInput(flow, exe);
  EXPECT_EQ(exe.waitForExit(), terminal.status);
  EXPECT_EQ(exe.standardOutput(), asWindowsText(terminal.output));
  const auto comparable = [&flow](const Screen& screen) {
    return flow.failing.empty() ? screen : withoutTheSystemsWords(screen);
  };
  const Screen last = comparable(terminal.last);
  EXPECT_TRUE(exe.waitUntilShown([&](const PtyRun& run) { return comparable(screenOf(run)) == last; }))
      << "the last screen differs:\n"
      << differences(last, comparable(screenOf(exe))) << "exe's screen:\n"
      << exe.screenText();
}

// Each design, the wattage screen, a redone entry, an entry edited with
// Backspace, each error end that keys reach, the quit screen; and the
// colour schemes between them.
const Flow flows[] = {
    {"LNetworkInBlue", {"2", "1", "8", "1", "2"}},
    {"TNetworkThenTheMenuAgain", {"1", "2", "8", "3", "1", "4"}},
    {"WattageOfAResistor", {"1", "3", "100", "5", "10", "2"}},
    {"RedoFromStart", {"1", "1", "abc", "8", "1", "2"}},
    {"BackspaceWhileTyping", {"1", "1", "16\x7f\x7f" "8", "1", "2"}},
    {"QuitScreen", {"1", "4"}},
    {"RunTimeError25", {"1", "3", "100", "5", "-5"}},
    {"FloatingPointError", {"1", "4E38"}},
    {"EndOfPipedInput", {"1", "2", "8"}, true},
    {"FloatingPointErrorWithOutputRedirected", {"1", "4E38"}, false, true},
    {"QuitWithOutputRedirected", {"1", "4"}, false, true},
    {"FloatingPointErrorWithOutputToAFullDisk", {"1", "4E38"}, false, false, {{STDOUT_FILENO, "/dev/full", O_WRONLY}}},
    // As nohup leaves a terminal's standard input: /dev/null, for writing only.
    {"StandardInputThatCannotBeRead", {}, false, false, {{STDIN_FILENO, "/dev/null", O_WRONLY}}},
};

INSTANTIATE_TEST_SUITE_P(Flows, WindowsRun, ::testing::ValuesIn(flows),
                         [](const ::testing::TestParamInfo<Flow>& flow) { return std::string(flow.param.name); });

// A window too small for the PC's screen shows the notice that the
// terminal program shows when its terminal shrinks. (The terminal program
// refuses a terminal too small at the start, where a console's window can
// still grow; wine passes no resizing on to the console, so the exe starts
// small.) A run that ends meanwhile leaves the notice and the cursor below
// it, where the shell's prompt goes.
TEST(WindowsWindow, TooSmallShowsTheTerminalProgramsNoticeAndEndsBelowIt) {
  const ScreenSize small{20, 60};
  const Flow noKeys{"", {}};
  PtyRun terminal(terminalProgram(noKeys));
  ASSERT_TRUE(terminal.waitUntilWaitingForKey());
  terminal.resize(small);
  ASSERT_TRUE(terminal.waitUntilWaitingForKey());
  const Screen notice = screenOf(terminal, small);
  ASSERT_EQ(notice.rows[0], "korveld needs 80x25 or more; this is 60x20");

  PtyOptions exeOptions = underWine(noKeys);
  exeOptions.size = small;
  PtyRun exe(exeOptions);
  EXPECT_TRUE(
      exe.waitUntilShown([&notice, small](const PtyRun& run) { return screenOf(run, small) == notice && readsKeys(run); }))
      << differences(notice, screenOf(exe, small)) << "exe's screen:\n"
      << exe.screenText();

  // The quit screen, drawn behind the notice.
  const std::string quit = "1\r4\r";
  terminal.type(quit);
  ASSERT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(0));
  const Screen last = screenOf(terminal, small);
  ASSERT_GT(last.cursor.row, 0) << "below the notice";
  exe.type(quit);
  EXPECT_EQ(exe.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_TRUE(exe.waitUntilShown([&last, small](const PtyRun& run) { return screenOf(run, small) == last; }))
      << differences(last, screenOf(exe, small)) << "exe's screen:\n"
      << exe.screenText();
}

// The arguments both answer before they touch the terminal.
CapturedRun answerTo(PtyOptions options, const std::vector<std::string>& arguments) {
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  options.captureOutput = true;
  options.captureErrors = true;
  PtyRun run(options);
  CapturedRun answer;
  answer.status = run.waitForExit();
  answer.output = run.standardOutput();
  answer.errors = run.standardError();
  return answer;
}

TEST(WindowsOptions, AnswerAsTheTerminalProgramDoesInWindowsText) {
  const Flow noKeys{"", {}};
  const std::vector<std::string> answered[] = {{"--version"}, {"--help"}, {"--colour=blue"}, {"--help", "--version"}};
  for (const std::vector<std::string>& arguments : answered) {
    const CapturedRun terminal = answerTo(optionsFor(noKeys, {KORVELD_PROGRAM}), arguments);
    const CapturedRun exe = answerTo(underWine(noKeys), arguments);
    const std::string shown = ::testing::PrintToString(arguments);
    EXPECT_EQ(exe.status, terminal.status) << shown;
    EXPECT_EQ(exe.output, asWindowsText(terminal.output)) << shown;
    EXPECT_EQ(exe.errors, asWindowsText(terminal.errors)) << shown;
  }
}

}  // namespace
}  // namespace korveld::testing

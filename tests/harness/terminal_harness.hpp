// Runs a program on a pseudo-terminal, with libvterm as the terminal, so that
// tests see what a user would: the screen's cells and colours, the cursor, the
// terminal's modes after the end, the exit status.
//
//   PtyOptions options;
//   options.arguments = {KORVELD_PROGRAM};
//   PtyRun run(options);
//   ASSERT_TRUE(run.waitUntilWaitingForKey());
//   EXPECT_EQ(run.rowText(0), " KORVELD");
//   run.type("1\r");
//   ASSERT_TRUE(run.waitUntilWaitingForKey());
//   run.signal(SIGTERM);
//   EXPECT_EQ(run.waitForExit(), ExitStatus::killedBy(SIGTERM));
//   EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()));
//
// The program runs in a session of its own whose controlling terminal is the
// pseudo-terminal, in the foreground process group, with a small session
// leader above it standing in for a shell: job control works as at a shell
// (SIGTSTP stops the program), and the leader ends the way the program ends.
//
// waitUntilWaitingForKey decides from the program's state, never from time:
// everything typed has been read, no signal is pending, and the program sleeps
// in poll without a timeout (or in a read of standard input); then all of its
// output is read into the screen. The waits give up after a generous limit
// (with a test failure saying what the program was doing) so that a hang
// fails the test instead of stalling the suite.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.hpp"

namespace korveld::testing {

struct ScreenSize {
  int rows = 25;
  int columns = 80;
};

struct ExitStatus {
  enum class How { exited, killed, stopped, stillRunning };
  How how = How::stillRunning;
  int number = 0;  // the exit code or the signal

  static ExitStatus exitedWith(int code) { return {How::exited, code}; }
  static ExitStatus killedBy(int signal) { return {How::killed, signal}; }
  friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};
void PrintTo(const ExitStatus& status, std::ostream* out);

// A colour as the terminal holds it.
struct Colour {
  enum class Kind { terminalDefault, indexed, rgb };
  Kind kind = Kind::terminalDefault;
  std::uint32_t value = 0;  // the palette index, or 0xRRGGBB

  static Colour terminalDefault() { return {}; }
  static Colour indexed(std::uint32_t index) { return {Kind::indexed, index}; }
  static Colour rgb(std::uint32_t rgb) { return {Kind::rgb, rgb}; }
  friend bool operator==(const Colour&, const Colour&) = default;
};
void PrintTo(const Colour& colour, std::ostream* out);

// How a terminal shows a PC colour: with 16 colours by its own number (the
// two palettes count blue and red the other way round), with 256 colours by
// the index of the nearest colour of the palette's fixed part (16 to 255),
// with 24-bit colour in the PC palette's RGB.
Colour sixteenColour(platform::Colour colour);
Colour paletteColour(platform::Colour colour);
Colour trueColour(platform::Colour colour);

struct ScreenCell {
  std::string text;  // UTF-8; a blank for an empty cell
  Colour foreground;
  Colour background;
  bool blink = false;
};

struct Cursor {
  int row = 0;
  int column = 0;
  bool visible = true;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};
void PrintTo(const Cursor& cursor, std::ostream* out);

// The cursor's shape as DECSCUSR sets it, as libvterm holds it.
struct CursorShape {
  enum class Kind { block = 1, underline = 2, bar = 3 };
  Kind kind = Kind::block;
  bool blink = true;
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};
void PrintTo(const CursorShape& shape, std::ostream* out);

struct PtyOptions {
  std::vector<std::string> arguments;  // the program's path first
  ScreenSize size;
  // NAME=value entries besides TERM=xterm-256color and LANG=C.UTF-8 (which
  // they override); the sanitizers' options are passed on.
  std::vector<std::string> environment;
  // Standard input a pipe that type() writes to, instead of the terminal.
  bool inputFromPipe = false;
  // Standard output or standard error a pipe the test reads, instead of the terminal.
  bool captureOutput = false;
  bool captureErrors = false;
  // Ignored, as whoever starts the program may leave them; all others are in
  // their default action.
  std::vector<int> ignoredSignals;
  // Started as a shell starts a job in the background: in a process group of
  // its own that is not the terminal's foreground one.
  bool background = false;
  // Standard input closed, as `<&-` leaves it.
  bool inputClosed = false;
  // Standard input or standard output a second terminal, not the controlling
  // one, which the test does not show but keeps reading.
  enum class OtherTerminal { none, input, output };
  OtherTerminal otherTerminal = OtherTerminal::none;
  // Standard input the terminal opened as /dev/tty (`</dev/tty`), whose
  // device number is that of /dev/tty, not the terminal's.
  bool inputFromDevTty = false;
  // The limit on the program's address space, in bytes.
  std::optional<rlim_t> addressSpace;
  // Standard output a regular file that the test reads, as `>file` leaves it.
  bool outputToFile = false;
  // The limit on the size of the files the program writes, in bytes (ulimit -f).
  std::optional<rlim_t> fileSize;
  // The limit on the processor time the program uses, in seconds, soft and
  // hard (ulimit -t sets both the same).
  std::optional<rlimit> processorTime;
  // Files opened on the program's descriptors, after all the above, as a
  // shell's redirections open them: {0, "/dev/null", O_WRONLY} is
  // `0>/dev/null`, what nohup leaves a terminal's standard input, and
  // {1, "/dev/full", O_WRONLY} a full disk.
  struct Redirection {
    int descriptor;
    std::string path;
    int flags;
  };
  std::vector<Redirection> redirections;
};

class PtyRun {
 public:
  explicit PtyRun(PtyOptions options);
  // Kills the program if it still runs.
  ~PtyRun();
  PtyRun(const PtyRun&) = delete;
  PtyRun& operator=(const PtyRun&) = delete;

  // Bytes as keys typed on the terminal (or written to the input pipe).
  void type(std::string_view bytes);
  // Bytes typed on the terminal, even when standard input is a pipe.
  void typeOnTerminal(std::string_view bytes);
  // The end of the input pipe.
  void closeInput();
  // Nobody reads the standard output pipe any more.
  void closeOutput();
  // The terminal goes away: its master side is closed. The screen can no
  // longer be read afterwards.
  void hangUp();
  // The same of the second terminal.
  void hangUpOtherTerminal();
  // Another program writing on the same terminal, say a shell.
  void writeOnTerminal(std::string_view bytes);
  void signal(int number);
  // As a shell takes the terminal back from a job that goes on running: the
  // leader's process group becomes the terminal's foreground one.
  void moveToBackground();
  // As `fg`: the program's process group in the foreground again, continued.
  void bringToForeground();
  // To the program's process group, as a shell signals a job.
  void signalGroup(int number);
  void resize(ScreenSize size);

  // False (and a test failure) when the program ended, stopped or did not
  // get there.
  bool waitUntilWaitingForKey();
  // Empty once the program waits for a key; its status when it ended instead
  // (stillRunning, and a test failure, when it stopped or did not get there).
  std::optional<ExitStatus> waitUntilWaitingForKeyOrExit();
  // Until the screen is as `shown` wants it, for a program whose waiting
  // cannot be read from its state: a Windows program under wine, whose
  // console is another process, which may still draw after the program has
  // ended. False when it never was before the patience ran out.
  bool waitUntilShown(const std::function<bool(const PtyRun&)>& shown);
  bool waitUntilStopped();
  // Until the program blocks writing to a terminal that is full; reads none
  // of its output meanwhile.
  bool waitUntilBlockedWriting();
  // Until the bytes typed so far wait to be read from the terminal.
  bool waitUntilTypedArrived(std::size_t count);
  // Reads at most this much of the program's output, as a slow terminal does.
  void readSome(std::size_t bytes);
  // The terminal stops taking output, as a frozen connection does: its
  // queue is filled up, and nothing is read until the next wait.
  void freeze();
  // Whether the program has ended; reads nothing.
  bool hasEnded();
  // Reads all output; the status, or stillRunning (and a test failure) when
  // the program did not end in time and was killed.
  ExitStatus waitForExit();
  // The same, but a program that stops instead of ending is `stopped` (and
  // killed) at once.
  ExitStatus waitForExitOrStop();

  std::string rowText(int row) const;  // trailing blanks removed
  std::string screenText() const;      // every row, for failure messages
  ScreenCell cell(int row, int column) const;
  Cursor cursor() const;
  bool alternateScreen() const { return alternateScreen_; }
  CursorShape cursorShape() const { return cursorShape_; }
  // The parameter of the last DECSCUSR in all the program wrote (0 the
  // terminal's own shape), if any.
  std::optional<int> lastCursorShapeSent() const;
  // The colour of the last OSC 12 in all the program wrote ("rgb:00/00/aa"),
  // empty when an OSC 112 gave the terminal's own back after it, if any.
  std::optional<std::string> lastCursorColourSent() const;
  // No colours, no blinking: as after SGR 0.
  bool penIsDefault() const;
  // What the last DEC private mode setting of the number was, if any, in all
  // the program wrote (7 autowrap, 25 cursor shown, ...).
  std::optional<bool> lastPrivateMode(int number) const;
  const std::string& transcript() const { return transcript_; }

  termios modes() const;
  const termios& modesAtStart() const { return modesAtStart_; }
  // The same of the second terminal.
  termios otherModes() const;
  const termios& otherModesAtStart() const { return otherModesAtStart_; }

  // Everything captured so far, in the pipe or the file.
  const std::string& standardOutput();
  const std::string& standardError();

  // Clock ticks of user and system time the program has used.
  long cpuTicks() const;
  // The write system calls the program has made, to any file.
  long writeCalls() const;
  pid_t pid() const { return program_; }

 private:
  void startLeader(const PtyOptions& options);
  void pump();
  bool programIsWaitingForKey();
  bool reap(bool wait);
  std::string state() const;
  static void respond(const char* bytes, std::size_t length, void* self);
  static int setTermProp(VTermProp prop, VTermValue* value, void* self);

  int master_ = -1;
  int slave_ = -1;
  int otherMaster_ = -1;
  int otherSlave_ = -1;
  termios otherModesAtStart_{};
  std::string otherOutput_;
  int inputPipe_ = -1;
  int outputPipe_ = -1;
  int errorPipe_ = -1;
  int outputFile_ = -1;
  pid_t leader_ = -1;
  pid_t program_ = -1;
  std::optional<ExitStatus> status_;
  termios modesAtStart_{};
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
  bool alternateScreen_ = false;
  CursorShape cursorShape_;
  std::string transcript_;
  std::string output_;
  std::string errors_;
};

// Whether two sets of terminal modes are the same in every flag, control
// character and speed.
bool sameModes(const termios& a, const termios& b);

// The terminal after the end is as the program found it: its modes, the pen,
// autowrap, the normal screen, the cursor's own shape and colour; and the
// cursor shown where the run left it.
void expectGivenBack(PtyRun& run, Cursor cursor);

struct CapturedRun {
  ExitStatus status;
  std::string output;
  std::string errors;
};

// The program in a session without any controlling terminal, standard input
// from /dev/null, standard output and error captured.
CapturedRun runWithoutTerminal(std::vector<std::string> arguments);

}  // namespace korveld::testing

/*
 * Runs a program on a pseudo-terminal for tests and keeps what it writes, both as raw bytes and as
 * the screen a libvterm emulator makes of them. The test forks a leader, which owns the terminal
 * as a shell would, forks the program, and ends the way the program ended, so that waiting for the
 * leader yields the program's own status. Input goes in through the terminal's master side or a
 * pipe. Output moves when pump or a sibling reads it into the transcript, the emulator and the
 * captured strings, so the waiting loops mostly pump, look at /proc, and back off until a
 * deadline. The status is collected once and then kept.
 */
#include "terminal_harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/terminal/utf8.hpp"
#include "platform/terminal/write_all.hpp"

namespace korveld::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for a sanitizer build on a busy machine; a hang still fails.
constexpr auto patience = std::chrono::seconds(60);

// Sleeps 1 ms, then 2 ms, and so on up to 10 ms. The loops call it in their increment expression,
// so the first look at the condition costs no delay.
void backOff(int& round) {
  std::this_thread::sleep_for(std::chrono::milliseconds(std::min(++round, 10)));
}

// Keeps the flags already set and adds one. drain depends on it: on a blocking descriptor its last
// read would wait for more bytes instead of returning.
void setNonBlocking(int descriptor) { ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK); }

// Leaves -1 behind, so closing twice does nothing and later checks for an open descriptor see that
// it is gone. The destructor can thus run after hangUp or closeInput.
void closeIfOpen(int& descriptor) {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
}

// Everything there is to read without waiting.
void drain(int descriptor, std::string& into) {
  // Unused and closed channels are -1, which lets pump drain each one without asking first.
  if (descriptor < 0) return;
  std::array<char, 4096> bytes{};
  for (;;) {
    const ssize_t count = ::read(descriptor, bytes.data(), bytes.size());
    if (count > 0) {
      into.append(bytes.data(), static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      // A signal cut the read short, which says nothing about whether bytes are there.
      continue;
    } else {
      // Nothing to read at the moment, end of file, and the error Linux gives on a master whose
      // other side is closed all end here alike.
      return;
    }
  }
}

// A failed write is recorded without ending the test, so callers carry on after it.
void writeFully(int descriptor, std::string_view bytes) {
  if (!platform::writeAll(descriptor, bytes)) ADD_FAILURE() << "cannot write to the program: " << std::strerror(errno);
}

// A file that cannot be opened gives an empty string. The readers of /proc rely on this when the
// process has gone.
std::string readFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The name in /proc's stat line stands in parentheses and may itself hold spaces and parentheses,
// so the split starts after the last one. "12 (a b) c) S 1" gives "S" and "1"; index 0 is
// therefore the line's third field.
std::vector<std::string> fieldsAfterName(const std::string& stat) {
  std::vector<std::string> fields;
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return fields;
  std::istringstream rest(stat.substr(close + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

// The state is the first field after the name: S for sleeping, T for stopped. A process without a
// readable entry gives '?', which matches none of the states waited for.
char processState(pid_t pid) {
  const std::vector<std::string> fields = fieldsAfterName(readFile("/proc/" + std::to_string(pid) + "/stat"));
  return fields.empty() ? '?' : fields[0][0];
}

// SigPnd covers the thread and ShdPnd the whole process, both as hexadecimal masks. Any character
// after the seven of the label that is not a zero or white space means a signal is still to be
// delivered.
bool signalsPending(pid_t pid) {
  std::istringstream status(readFile("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) {
      if (line.find_first_not_of("0 \t", 7) != std::string::npos) return true;
    }
  }
  return false;
}

// Blocked for input: poll or ppoll without a timeout, or a read of standard input.
bool blockedForInput(const std::string& syscall) {
  // The line holds the call's number and then its arguments in hexadecimal. It reads "running" for
  // a process that is not blocked, and starts with -1 for one blocked outside a system call.
  std::istringstream fields(syscall);
  std::string number;
  std::string first;
  std::string second;
  std::string third;
  fields >> number >> first >> second >> third;
  if (number.empty() || number[0] == '-' || number == "running") return false;
  const long call = std::stol(number);
#ifdef SYS_poll
  // The third argument is the timeout in milliseconds; -1 shows up as a 64-bit or a 32-bit value.
  // Some architectures have no poll call, hence the condition around this.
  if (call == SYS_poll) return third == "0xffffffffffffffff" || third == "0xffffffff";
#endif
  // Here the third argument is a pointer to the timeout, and null means waiting without limit.
  if (call == SYS_ppoll) return third == "0x0";
  return call == SYS_read && first == "0x0";
}

// Makes the null-ended array execve wants. The pointers lead into the strings themselves, so those
// must outlive the array and stay unchanged.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

// The program gets what the test asks for plus a few defaults, not the environment of the tests.
// An entry the test gives wins over the default of the same name.
std::vector<std::string> environmentFor(const std::vector<std::string>& wanted) {
  std::vector<std::string> environment = wanted;
  const auto add = [&environment](const std::string& entry) {
    // The name keeps its '=', so that "LANG=" is not taken as given by an entry such as
    // "LANGUAGE=en".
    const std::string name = entry.substr(0, entry.find('=') + 1);
    const bool given = std::any_of(environment.begin(), environment.end(),
                                   [&name](const std::string& e) { return e.rfind(name, 0) == 0; });
    if (!given) environment.push_back(entry);
  };
  add("TERM=xterm-256color");
  add("LANG=C.UTF-8");
  // Sanitizer settings reach the program too, where the tests themselves were started with them.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) add(std::string(name) + "=" + value);
  }
  return environment;
}

// After fork, in the child: only async-signal-safe calls from here on.
[[noreturn]] void fail(const char* what) {
  // Whether the message gets out changes nothing, since the process ends with status 127 either
  // way.
  const ssize_t ignored = ::write(STDERR_FILENO, what, std::strlen(what));
  static_cast<void>(ignored);
  ::_exit(127);
}

// Needed before execve as well: it resets handled signals by itself but leaves ignored ones
// ignored.
void defaultAction(int number) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(number, &action, nullptr);
}

// An ignored signal stays ignored across execve, which is how options.ignoredSignals takes effect
// in the program.
void ignore(int number) {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  ::sigaction(number, &action, nullptr);
}

// No SA_RESTART is set, so a handled signal can interrupt the leader's waitpid with EINTR; the
// loop around that call allows for it.
void handle(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(number, &action, nullptr);
}

// The leader's terminal and program, for the handlers that move the
// terminal's foreground as a shell does.
int leaderTerminal = -1;
// A handler receives just the signal number, so it finds these in globals. The leader sets both
// before installing the handlers.
pid_t leaderProgram = -1;

// Puts the leader's own process group in the foreground, which leaves the program's group in the
// background.
void takeForeground(int) {
  // The handler may run between a failed call and the test of its errno, so it must leave errno as
  // it was.
  const int savedErrno = errno;
  ::tcsetpgrp(leaderTerminal, ::getpgrp());
  errno = savedErrno;
}

// The negative number addresses the program's whole process group, not one process.
void giveForeground(int) {
  const int savedErrno = errno;
  ::tcsetpgrp(leaderTerminal, leaderProgram);
  ::kill(-leaderProgram, SIGCONT);
  errno = savedErrno;
}

// Ends the calling process the way the program ended.
[[noreturn]] void endAs(int status) {
  // An exit status passes through unchanged; what follows deals with a program killed by a signal,
  // so that reap sees the same signal. After a SIGTERM, for example, the leader kills itself with
  // SIGTERM too.
  if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
  const int number = WTERMSIG(status);
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  // The leader ignores SIGHUP and SIGTTOU and handles SIGUSR1 and SIGUSR2, and would survive those
  // without this.
  defaultAction(number);
  // The signal mask came down from the test process and might block this signal. The exit with 128
  // plus the number is reached if the signal does not end the process.
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::kill(::getpid(), number);
  ::_exit(128 + number);
}

}  // namespace

// GoogleTest finds these PrintTo functions by argument type and uses them in failure messages.
void PrintTo(const ExitStatus& status, std::ostream* out) {
  switch (status.how) {
    case ExitStatus::How::exited:
      *out << "exited with " << status.number;
      return;
    case ExitStatus::How::killed:
      *out << "killed by signal " << status.number << " (" << strsignal(status.number) << ")";
      return;
    case ExitStatus::How::stopped:
      *out << "stopped";
      return;
    case ExitStatus::How::stillRunning:
      *out << "still running";
      return;
  }
}

// Swaps the lowest and the third bit of the number and keeps the other two: 1 becomes 4, 3 becomes
// 6, 12 becomes 9. The colour's value must lie in 0 to 15, as it indexes the table directly.
Colour sixteenColour(platform::Colour colour) {
  constexpr std::array<std::uint32_t, 16> terminalIndex = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  return Colour::indexed(terminalIndex[static_cast<std::size_t>(colour)]);
}

// Each index here is 16 or higher, so none falls among the first sixteen, whose look terminals
// commonly let users change.
Colour paletteColour(platform::Colour colour) {
  constexpr std::array<std::uint32_t, 16> standIn = {16, 19, 34, 37, 124, 127, 130, 248,
                                                     240, 63, 83, 87, 203, 207, 227, 231};
  return Colour::indexed(standIn[static_cast<std::size_t>(colour)]);
}

// Red is in the top byte and blue in the lowest, the packing colourOf uses, so the two can be
// compared. Number 6 has half the green its neighbours suggest: 0xAA5500.
Colour trueColour(platform::Colour colour) {
  constexpr std::array<std::uint32_t, 16> pcRgb = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return Colour::rgb(pcRgb[static_cast<std::size_t>(colour)]);
}

// The table follows libvterm's numbers, block 1, underline 2 and bar 3, which setTermProp casts
// straight into the kind.
void PrintTo(const CursorShape& shape, std::ostream* out) {
  constexpr std::array<const char*, 4> kinds = {"?", "block", "underline", "bar"};
  *out << (shape.blink ? "blinking " : "steady ") << kinds[static_cast<std::size_t>(shape.kind)];
}

void PrintTo(const Colour& colour, std::ostream* out) {
  switch (colour.kind) {
    case Colour::Kind::terminalDefault:
      *out << "default";
      return;
    case Colour::Kind::indexed:
      *out << "index " << colour.value;
      return;
    case Colour::Kind::rgb: {
      // Six digits and the closing zero fit, as colours here have 24 bits. Leading zeros are kept:
      // 0x0000AA prints as #0000AA.
      std::array<char, 8> hex{};
      std::snprintf(hex.data(), hex.size(), "%06X", colour.value);
      *out << "#" << hex.data();
      return;
    }
  }
}

void PrintTo(const Cursor& cursor, std::ostream* out) {
  *out << "row " << cursor.row << " column " << cursor.column << (cursor.visible ? " shown" : " hidden");
}

// Terminal, size and emulator are set up before the program starts, so that it finds them ready.
// After an early return there is no emulator and no leader, and the destructor copes with both.
PtyRun::PtyRun(PtyOptions options) {
  // O_NOCTTY keeps the terminal from becoming the test process's own, and O_CLOEXEC keeps this
  // descriptor out of the program.
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
    return;
  }
  const winsize size{static_cast<unsigned short>(options.size.rows), static_cast<unsigned short>(options.size.columns),
                     0, 0};
  ::ioctl(master_, TIOCSWINSZ, &size);
  // The test holds the other side open too: for polling, counting unread input and writing, and so
  // that the terminal does not hang up when the program closes its last descriptor.
  slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ::tcgetattr(master_, &modesAtStart_);
  setNonBlocking(master_);
  // The second terminal can stand behind standard input or output without being the program's
  // controlling terminal. Its output is collected as bytes and does not reach the emulator.
  if (options.otherTerminal != PtyOptions::OtherTerminal::none) {
    otherMaster_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (otherMaster_ < 0 || ::grantpt(otherMaster_) != 0 || ::unlockpt(otherMaster_) != 0) {
      ADD_FAILURE() << "no second pseudo-terminal: " << std::strerror(errno);
      return;
    }
    ::ioctl(otherMaster_, TIOCSWINSZ, &size);
    otherSlave_ = ::open(::ptsname(otherMaster_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ::tcgetattr(otherMaster_, &otherModesAtStart_);
    setNonBlocking(otherMaster_);
  }

  // libvterm needs a cell at least, even for a terminal that reports no size.
  vterm_ = vterm_new(std::max(options.size.rows, 1), std::max(options.size.columns, 1));
  vterm_set_utf8(vterm_, 1);
  // The emulator's answers to queries come back through respond, as a real terminal's would.
  vterm_output_set_callback(vterm_, &PtyRun::respond, this);
  screen_ = vterm_obtain_screen(vterm_);
  // libvterm keeps the pointer to this table, so it is a member and lives as long as the emulator.
  callbacks_.settermprop = &PtyRun::setTermProp;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  // Without this libvterm has no alternate screen to switch to, and setTermProp would not hear of
  // a switch.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);

  startLeader(options);
}

// Forks twice: the leader, then the program under it. Strings and pointer arrays are built before
// the first fork, because allocating memory is not async-signal-safe in the children.
void PtyRun::startLeader(const PtyOptions& options) {
  std::vector<std::string> arguments = options.arguments;
  std::vector<std::string> environment = environmentFor(options.environment);
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  // A copy, because ptsname returns a buffer that its next call overwrites.
  const std::string terminal = ::ptsname(master_);

  // -1 marks a pipe that was not asked for; the checks below choose the terminal or a file in its
  // place.
  std::array<int, 2> input{-1, -1};
  std::array<int, 2> output{-1, -1};
  std::array<int, 2> errors{-1, -1};
  std::array<int, 2> pid{-1, -1};
  // The pipe ends close by themselves at execve. The copies dup2 puts on descriptors 0 to 2 do not
  // inherit that flag and stay open.
  if (options.inputFromPipe) ::pipe2(input.data(), O_CLOEXEC);
  if (options.captureOutput) ::pipe2(output.data(), O_CLOEXEC);
  if (options.captureErrors) ::pipe2(errors.data(), O_CLOEXEC);
  if (options.outputToFile) {
    const char* directory = std::getenv("TMPDIR");
    std::string name = std::string(directory != nullptr ? directory : "/tmp") + "/korveld-output-XXXXXX";
    // Fills in the name's last six letters. The name is then removed at once, and the file lives
    // on through its descriptors, so nothing is left behind when they close.
    outputFile_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (outputFile_ < 0) ADD_FAILURE() << "no file for standard output: " << std::strerror(errno);
    ::unlink(name.c_str());
  }
  ::pipe2(pid.data(), O_CLOEXEC);

  leader_ = ::fork();
  if (leader_ == 0) {
    // The session leader, standing in for a shell.
    ::close(master_);
    ::close(slave_);
    if (otherMaster_ >= 0) ::close(otherMaster_);
    // These ends belong to the test. If the leader kept input[1], closeInput would not give the
    // program an end of file.
    for (int end : {input[1], output[0], errors[0], pid[0]}) {
      if (end >= 0) ::close(end);
    }
    ::setsid();
    // A process can take a controlling terminal only as a session leader without one, so this must
    // follow setsid.
    const int tty = ::open(terminal.c_str(), O_RDWR | O_CLOEXEC);
    if (tty < 0 || ::ioctl(tty, TIOCSCTTY, 0) != 0) fail("no controlling terminal\n");
    // The leader outlives a hang-up to report how the program ended, and
    // sets the terminal's foreground from the background too.
    ignore(SIGHUP);
    ignore(SIGTTOU);
    // Holds the program back until the leader has settled its process group and the foreground.
    std::array<int, 2> go{-1, -1};
    if (::pipe(go.data()) != 0) fail("no pipe\n");
    const pid_t program = ::fork();
    if (program == 0) {
      ::setpgid(0, 0);
      ::close(go[1]);
      // Wakes on the leader's byte. Having closed its own copy of the write end, the program also
      // gets past this, with a read of 0, if the leader dies first.
      char byte = 0;
      while (::read(go[0], &byte, 1) < 0 && errno == EINTR) {
      }
      ::close(go[0]);
      // As a shell starts a program: every signal in its default action and
      // none blocked, however the tests themselves were started.
      for (int number = 1; number < NSIG; ++number) {
        // The system does not allow the actions of these two to be changed.
        if (number != SIGKILL && number != SIGSTOP) defaultAction(number);
      }
      // Must come after the loop above, which would otherwise undo it.
      for (int number : options.ignoredSignals) ignore(number);
      // The mask survives execve, so signals blocked in the test process would stay blocked in the
      // program.
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      // A program ended by SIGQUIT leaves no core file behind.
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::dup2(input[0] >= 0 ? input[0] : tty, STDIN_FILENO);
      ::dup2(output[1] >= 0 ? output[1] : outputFile_ >= 0 ? outputFile_ : tty, STDOUT_FILENO);
      ::dup2(errors[1] >= 0 ? errors[1] : tty, STDERR_FILENO);
      // The later a step, the more it overrides: the second terminal replaces the descriptors just
      // set, and the redirections further down can replace these in turn.
      if (options.otherTerminal == PtyOptions::OtherTerminal::input) ::dup2(otherSlave_, STDIN_FILENO);
      if (options.otherTerminal == PtyOptions::OtherTerminal::output) ::dup2(otherSlave_, STDOUT_FILENO);
      if (options.inputClosed) ::close(STDIN_FILENO);
      // This is the controlling terminal reached under its general name, whatever standard input
      // was before.
      if (options.inputFromDevTty) {
        const int controlling = ::open("/dev/tty", O_RDONLY);
        if (controlling < 0) fail("no /dev/tty\n");
        ::dup2(controlling, STDIN_FILENO);
        ::close(controlling);
      }
      // Limits carry over execve. Soft and hard limit are equal here, so an ordinary program
      // cannot raise its own again.
      if (options.addressSpace) {
        const rlimit limit{*options.addressSpace, *options.addressSpace};
        ::setrlimit(RLIMIT_AS, &limit);
      }
      if (options.fileSize) {
        const rlimit limit{*options.fileSize, *options.fileSize};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      // Given as a whole limit, so soft and hard may differ: passing the soft one sends SIGXCPU,
      // passing the hard one kills.
      if (options.processorTime) ::setrlimit(RLIMIT_CPU, &*options.processorTime);
      for (const PtyOptions::Redirection& redirection : options.redirections) {
        const int opened = ::open(redirection.path.c_str(), redirection.flags);
        if (opened < 0 || ::dup2(opened, redirection.descriptor) < 0) fail("cannot redirect\n");
        ::close(opened);
      }
      ::execve(argv[0], argv.data(), envp.data());
      // Reached only if execve failed. The message goes wherever standard error now leads.
      fail("cannot run the program\n");
    }
    ::setpgid(program, program);
    // Parent and child both call setpgid, so the group exists whichever runs first. The program
    // still waits for its byte and cannot touch the terminal from the wrong group.
    if (!options.background) ::tcsetpgrp(tty, program);
    leaderTerminal = tty;
    leaderProgram = program;
    handle(SIGUSR1, takeForeground);
    handle(SIGUSR2, giveForeground);
    ::close(go[0]);
    // The test learns the program's number only once the handlers stand. An earlier SIGUSR1 from
    // moveToBackground would kill the leader.
    const ssize_t told = ::write(go[1], "g", 1) + ::write(pid[1], &program, sizeof program);
    static_cast<void>(told);
    ::close(go[1]);
    ::close(pid[1]);
    int status = 0;
    // A stop is not reported here, as the call does not ask for it. The leader goes on waiting
    // until the program ends.
    while (::waitpid(program, &status, 0) < 0) {
      if (errno != EINTR) ::_exit(127);
    }
    endAs(status);
  }

  // The test must not keep pid[1]: with it closed, a leader that dies early gives end of file
  // below instead of a wait for the full minute.
  for (int end : {input[0], output[1], errors[1], pid[1]}) {
    if (end >= 0) ::close(end);
  }
  inputPipe_ = input[1];
  outputPipe_ = output[0];
  errorPipe_ = errors[0];
  if (outputPipe_ >= 0) setNonBlocking(outputPipe_);
  if (errorPipe_ >= 0) setNonBlocking(errorPipe_);
  // Both a timeout and a short read count as a failed start. program_ then becomes -1, and the
  // destructor kills just the leader.
  pollfd told{pid[0], POLLIN, 0};
  if (::poll(&told, 1, static_cast<int>(std::chrono::milliseconds(patience).count())) != 1 ||
      ::read(pid[0], &program_, sizeof program_) != sizeof program_) {
    ADD_FAILURE() << "the program did not start";
    program_ = -1;
  }
  ::close(pid[0]);
}

// Ends a program the test left running. It is killed before its leader, whose death alone need not
// end it, and only the leader is the test's own child to wait for.
PtyRun::~PtyRun() {
  if (!status_ && leader_ > 0) {
    if (program_ > 0) ::kill(program_, SIGKILL);
    ::kill(leader_, SIGKILL);
    reap(true);
  }
  closeIfOpen(inputPipe_);
  closeIfOpen(outputPipe_);
  closeIfOpen(errorPipe_);
  closeIfOpen(outputFile_);
  closeIfOpen(slave_);
  closeIfOpen(master_);
  closeIfOpen(otherSlave_);
  closeIfOpen(otherMaster_);
  if (vterm_ != nullptr) vterm_free(vterm_);
}

// Goes to standard input, be it the pipe or the terminal; typeOnTerminal reaches the terminal even
// when input is a pipe.
void PtyRun::type(std::string_view bytes) { writeFully(inputPipe_ >= 0 ? inputPipe_ : master_, bytes); }

void PtyRun::typeOnTerminal(std::string_view bytes) { writeFully(master_, bytes); }

// The program reads end of file once it has taken what is in the pipe. Without an input pipe this
// does nothing.
void PtyRun::closeInput() { closeIfOpen(inputPipe_); }

// With no reader left, the program's next write to the pipe fails with EPIPE or raises SIGPIPE.
void PtyRun::closeOutput() { closeIfOpen(outputPipe_); }

// Output not yet read would be lost with the master side, so it is collected first. Later pumps
// skip the closed descriptor.
void PtyRun::hangUp() {
  pump();
  closeIfOpen(slave_);
  closeIfOpen(master_);
}

void PtyRun::hangUpOtherTerminal() {
  pump();
  closeIfOpen(otherMaster_);
}

// Writes from the program's side, as another process sharing the terminal would. The text reaches
// the screen at the next pump.
void PtyRun::writeOnTerminal(std::string_view bytes) { writeFully(slave_, bytes); }

void PtyRun::signal(int number) { ::kill(program_, number); }

// The program leads its own process group, so its number names the group as well.
void PtyRun::signalGroup(int number) { ::kill(-program_, number); }

// A pseudo-terminal's master side tells the foreground of the other side.
void PtyRun::moveToBackground() {
  ::kill(leader_, SIGUSR1);
  // The leader changes the foreground in a signal handler at some later moment, so the result has
  // to be polled for.
  const auto deadline = Clock::now() + patience;
  for (int round = 0; ::tcgetpgrp(master_) == program_; backOff(round)) {
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the program is still in the foreground: " << state();
      return;
    }
  }
}

// The leader sets the foreground before it sends SIGCONT.
void PtyRun::bringToForeground() { ::kill(leader_, SIGUSR2); }

// Output so far was meant for the old size and is interpreted at it. The emulator changes before
// the terminal does, so what the program draws on SIGWINCH meets the new size.
void PtyRun::resize(ScreenSize size) {
  pump();
  vterm_set_size(vterm_, size.rows, size.columns);
  const winsize window{static_cast<unsigned short>(size.rows), static_cast<unsigned short>(size.columns), 0, 0};
  ::ioctl(master_, TIOCSWINSZ, &window);
}

// A read of a terminal that finds nothing first pushes on what is still on
// its way from the other side, so draining sees everything written so far.
void PtyRun::pump() {
  std::string bytes;
  drain(master_, bytes);
  // The transcript keeps the raw sequences for searches such as lastPrivateMode, while the
  // emulator holds only the resulting state. Feeding it may call respond, which writes back to the
  // terminal.
  if (!bytes.empty()) {
    transcript_ += bytes;
    vterm_input_write(vterm_, bytes.data(), bytes.size());
  }
  drain(outputPipe_, output_);
  drain(errorPipe_, errors_);
  drain(otherMaster_, otherOutput_);
}

bool PtyRun::programIsWaitingForKey() {
  // Polling the terminal pushes what was typed on to the line discipline,
  // and wakes the program if it waits for it.
  pollfd typed{slave_, POLLIN, 0};
  ::poll(&typed, 1, 0);
  int unread = 0;
  ::ioctl(inputPipe_ >= 0 ? inputPipe_ : slave_, FIONREAD, &unread);
  // Unread input or a pending signal would soon wake the program, so a sleep then does not count
  // as waiting. A plain sleep may have other causes too, which is why the system call is checked
  // last.
  if (unread != 0 || signalsPending(program_) || processState(program_) != 'S') return false;
  return blockedForInput(readFile("/proc/" + std::to_string(program_) + "/syscall"));
}

bool PtyRun::waitUntilWaitingForKey() {
  const std::optional<ExitStatus> ended = waitUntilWaitingForKeyOrExit();
  if (!ended) return true;
  // The other function has already recorded a stop or a timeout; an ending is not a failure there,
  // so it is reported here.
  if (ended->how != ExitStatus::How::stillRunning) {
    ADD_FAILURE() << "the program ended (" << ::testing::PrintToString(*ended)
                  << ") instead of waiting for a key; screen:\n"
                  << screenText() << "standard error:\n"
                  << errors_;
  }
  return false;
}

// An empty result means the program waits for a key. Otherwise the caller gets how it ended, or a
// default status after a recorded failure.
std::optional<ExitStatus> PtyRun::waitUntilWaitingForKeyOrExit() {
  const auto deadline = Clock::now() + patience;
  for (int round = 0;; backOff(round)) {
    pump();
    if (reap(false)) return *status_;
    // Nothing but the test could continue it.
    if (processState(program_) == 'T') {
      ADD_FAILURE() << "the program stopped instead of waiting for a key";
      return ExitStatus{};
    }
    // The program may have written between the last pump and its wait, so one more pump completes
    // the screen.
    if (programIsWaitingForKey()) {
      pump();
      return std::nullopt;
    }
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the program does not wait for a key: " << state() << "; screen:\n" << screenText();
      return ExitStatus{};
    }
  }
}

// A timeout just returns false and records no failure; that is left to the caller.
bool PtyRun::waitUntilShown(const std::function<bool(const PtyRun&)>& shown) {
  const auto deadline = Clock::now() + patience;
  for (int round = 0;; backOff(round)) {
    pump();
    if (shown(*this)) return true;
    if (Clock::now() > deadline) return false;
  }
}

bool PtyRun::waitUntilStopped() {
  const auto deadline = Clock::now() + patience;
  for (int round = 0;; backOff(round)) {
    pump();
    if (processState(program_) == 'T') {
      pump();
      return true;
    }
    if (reap(false) || Clock::now() > deadline) {
      ADD_FAILURE() << "the program did not stop: " << state();
      return false;
    }
  }
}

// The loop does not pump: reading would make room in the terminal and free the very write it looks
// for.
bool PtyRun::waitUntilBlockedWriting() {
  const auto deadline = Clock::now() + patience;
  for (int round = 0;; backOff(round)) {
    std::istringstream syscall(readFile("/proc/" + std::to_string(program_) + "/syscall"));
    std::string number;
    syscall >> number;
    if (processState(program_) == 'S' && number == std::to_string(SYS_write)) return true;
    if (reap(false) || Clock::now() > deadline) {
      ADD_FAILURE() << "the program did not block writing: " << state();
      return false;
    }
  }
}

// Counts what the terminal holds unread, including bytes typed earlier. The poll pushes typed
// bytes on first, as in programIsWaitingForKey.
bool PtyRun::waitUntilTypedArrived(std::size_t count) {
  const auto deadline = Clock::now() + patience;
  for (int round = 0;; backOff(round)) {
    pollfd typed{slave_, POLLIN, 0};
    ::poll(&typed, 1, 0);
    int unread = 0;
    ::ioctl(slave_, FIONREAD, &unread);
    if (unread >= 0 && static_cast<std::size_t>(unread) >= count) return true;
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "only " << unread << " of " << count << " typed bytes arrived";
      return false;
    }
  }
}

// Makes one read of at most this many bytes, where pump would empty the terminal, so a program
// blocked on writing gets limited room.
void PtyRun::readSome(std::size_t bytes) {
  std::string some(bytes, '\0');
  const ssize_t count = ::read(master_, some.data(), some.size());
  if (count > 0) {
    some.resize(static_cast<std::size_t>(count));
    transcript_ += some;
    vterm_input_write(vterm_, some.data(), some.size());
  }
  drain(outputPipe_, output_);
  drain(errorPipe_, errors_);
}

void PtyRun::freeze() {
  pump();
  // A descriptor of its own, because the non-blocking flag set on slave_ would also affect later
  // writes through it.
  const int writer = ::open(::ptsname(master_), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (writer < 0) {
    ADD_FAILURE() << "cannot open the terminal: " << std::strerror(errno);
    return;
  }
  const std::string filler(256, '.');
  // Ends when the terminal takes no more, after which the program's next write there blocks. The
  // dots appear in the transcript once someone pumps again.
  while (::write(writer, filler.data(), filler.size()) > 0) {
  }
  ::close(writer);
}

bool PtyRun::hasEnded() { return reap(false); }

// Pumps while waiting, since a program blocked on a full terminal or pipe would not get to its
// end.
ExitStatus PtyRun::waitForExit() {
  const auto deadline = Clock::now() + patience;
  for (int round = 0; !reap(false); backOff(round)) {
    pump();
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the program did not end: " << state() << "; screen:\n" << screenText();
      ::kill(program_, SIGKILL);
      ::kill(leader_, SIGKILL);
      reap(true);
      // The caller gets a default status, while status_ holds the ending that the kill brought
      // about.
      return {};
    }
  }
  pump();
  return *status_;
}

ExitStatus PtyRun::waitForExitOrStop() {
  const auto deadline = Clock::now() + patience;
  for (int round = 0; !reap(false) && Clock::now() < deadline; backOff(round)) {
    pump();
    if (processState(program_) == 'T') {
      pump();
      ::kill(program_, SIGKILL);
      ::kill(leader_, SIGKILL);
      reap(true);
      // Replaces the ending reap has just stored, which came from the kill, so later calls report
      // the stop too.
      status_ = ExitStatus{ExitStatus::How::stopped, 0};
      return *status_;
    }
  }
  // Returns at once if the program has ended. After a timeout it waits up to the same time again
  // before it records the failure.
  return waitForExit();
}

// The first status is kept, because a process can be waited for only once. Without wait it returns
// false while the leader still runs.
bool PtyRun::reap(bool wait) {
  if (status_) return true;
  if (leader_ <= 0) return false;
  int status = 0;
  pid_t done = 0;
  while ((done = ::waitpid(leader_, &status, wait ? 0 : WNOHANG)) < 0 && errno == EINTR) {
  }
  if (done != leader_) return false;
  // The leader ended as the program did, so this is the program's own status.
  status_ = WIFEXITED(status) ? ExitStatus::exitedWith(WEXITSTATUS(status)) : ExitStatus::killedBy(WTERMSIG(status));
  return true;
}

std::string PtyRun::state() const {
  const std::string proc = "/proc/" + std::to_string(program_);
  return "state " + std::string(1, processState(program_)) + ", system call " + readFile(proc + "/syscall");
}

std::string PtyRun::rowText(int row) const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  std::string text;
  for (int column = 0; column < columns; ++column) text += cell(row, column).text;
  // For "ab  " the last non-blank is at 1 and the cut starts at 2. A blank row finds none, and
  // npos plus 1 is 0, which clears the text.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string PtyRun::screenText() const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  std::string text;
  for (int row = 0; row < rows; ++row) text += rowText(row) + "\n";
  return text;
}

namespace {

Colour colourOf(const VTermColor& colour, bool foreground) {
  // Must come first: libvterm marks a default colour with a flag on top of an indexed or RGB
  // value, which the later checks would accept.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return Colour::terminalDefault();
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return Colour::indexed(colour.indexed.idx);
  return Colour::rgb((std::uint32_t{colour.rgb.red} << 16) | (std::uint32_t{colour.rgb.green} << 8) |
                     colour.rgb.blue);
}

}  // namespace

ScreenCell PtyRun::cell(int row, int column) const {
  VTermScreenCell found{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &found);
  ScreenCell cell;
  for (std::uint32_t character : found.chars) {
    // A cell holds a base character and its combining marks; a zero ends them when the array is
    // not full.
    if (character == 0) break;
    platform::appendUtf8(cell.text, static_cast<char32_t>(character));
  }
  // A cell nothing was written to reads as a space, so it compares equal to a written blank.
  if (cell.text.empty()) cell.text = " ";
  cell.foreground = colourOf(found.fg, true);
  cell.background = colourOf(found.bg, false);
  cell.blink = found.attrs.blink != 0;
  return cell;
}

// The position can be asked of the emulator; whether the cursor shows is what setTermProp last
// heard.
Cursor PtyRun::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return {position.row, position.col, cursorVisible_};
}

// Looks at the colours and blinking that the next character would get, not at those of a cell on
// the screen.
bool PtyRun::penIsDefault() const {
  VTermState* state = vterm_obtain_state(vterm_);
  VTermValue foreground{};
  VTermValue background{};
  VTermValue blink{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
  vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &blink);
  return VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) && VTERM_COLOR_IS_DEFAULT_BG(&background.color) &&
         blink.boolean == 0;
}

// Searches the transcript for the last switch on and the last switch off, and the later one
// counts. Sequences that set several modes at once are not matched; a mode not sent gives an empty
// result.
std::optional<bool> PtyRun::lastPrivateMode(int number) const {
  const std::string prefix = "\x1b[?" + std::to_string(number);
  const std::size_t on = transcript_.rfind(prefix + "h");
  const std::size_t off = transcript_.rfind(prefix + "l");
  if (on == std::string::npos && off == std::string::npos) return std::nullopt;
  if (on == std::string::npos) return false;
  if (off == std::string::npos) return true;
  return on > off;
}

std::optional<int> PtyRun::lastCursorShapeSent() const {
  std::optional<int> last;
  for (std::size_t at = transcript_.find("\x1b["); at != std::string::npos; at = transcript_.find("\x1b[", at + 1)) {
    // Finds the end of the digits after the two-character start. In ESC, "[4 q" the digits end at
    // index 3, " q" follows, and the number is 4; without digits it counts as 0.
    const std::size_t end = transcript_.find_first_not_of("0123456789", at + 2);
    if (end == std::string::npos || transcript_.compare(end, 2, " q") != 0) continue;
    last = end == at + 2 ? 0 : std::stoi(transcript_.substr(at + 2, end - at - 2));
  }
  return last;
}

std::optional<std::string> PtyRun::lastCursorColourSent() const {
  const std::size_t set = transcript_.rfind("\x1b]12;");
  const std::size_t reset = transcript_.rfind("\x1b]112");
  if (set == std::string::npos) return std::nullopt;
  // Empty text means set and then reset, which differs from the empty result for a colour that was
  // not set.
  if (reset != std::string::npos && reset > set) return "";
  // The start of the sequence is five characters long, and the colour runs from there to the bell
  // character.
  const std::size_t start = set + 5;
  return transcript_.substr(start, transcript_.find('\a', start) - start);
}

termios PtyRun::modes() const {
  // On a pseudo-terminal's master side these are the terminal's own modes.
  termios now{};
  ::tcgetattr(master_, &now);
  return now;
}

termios PtyRun::otherModes() const {
  termios now{};
  ::tcgetattr(otherMaster_, &now);
  return now;
}

const std::string& PtyRun::standardOutput() {
  drain(outputPipe_, output_);
  if (outputFile_ >= 0) {
    std::array<char, 4096> bytes{};
    output_.clear();
    ssize_t count = 0;
    // pread leaves the file offset alone. The program shares that offset, and moving it would
    // change where its next output lands. The file is read anew from the start on each call.
    while ((count = ::pread(outputFile_, bytes.data(), bytes.size(), static_cast<off_t>(output_.size()))) > 0) {
      output_.append(bytes.data(), static_cast<std::size_t>(count));
    }
  }
  return output_;
}

const std::string& PtyRun::standardError() {
  drain(errorPipe_, errors_);
  return errors_;
}

// Field 3 has index 0 here, so 14 and 15 are at 11 and 12. A process without a readable entry
// gives -1.
long PtyRun::cpuTicks() const {
  const std::vector<std::string> fields = fieldsAfterName(readFile("/proc/" + std::to_string(program_) + "/stat"));
  // utime and stime, the 14th and 15th fields of the line.
  return fields.size() > 12 ? std::stol(fields[11]) + std::stol(fields[12]) : -1;
}

// The kernel's count of write calls, whatever they wrote to, or -1 where it cannot be read.
long PtyRun::writeCalls() const {
  std::istringstream io(readFile("/proc/" + std::to_string(program_) + "/io"));
  for (std::string line; std::getline(io, line);) {
    if (line.rfind("syscw:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// libvterm calls a plain function and hands back the pointer given in the constructor. Answers
// enter the terminal as if typed, and are dropped once it is hung up.
void PtyRun::respond(const char* bytes, std::size_t length, void* self) {
  PtyRun& run = *static_cast<PtyRun*>(self);
  if (run.master_ >= 0) writeFully(run.master_, {bytes, length});
}

int PtyRun::setTermProp(VTermProp prop, VTermValue* value, void* self) {
  PtyRun& run = *static_cast<PtyRun*>(self);
  if (prop == VTERM_PROP_CURSORVISIBLE) run.cursorVisible_ = value->boolean != 0;
  if (prop == VTERM_PROP_ALTSCREEN) run.alternateScreen_ = value->boolean != 0;
  if (prop == VTERM_PROP_CURSORSHAPE) run.cursorShape_.kind = static_cast<CursorShape::Kind>(value->number);
  if (prop == VTERM_PROP_CURSORBLINK) run.cursorShape_.blink = value->boolean != 0;
  // Tells libvterm that the change is accepted.
  return 1;
}

// Compares field by field, because the structure's bytes may include padding.
bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc)) &&
         ::cfgetispeed(&a) == ::cfgetispeed(&b) && ::cfgetospeed(&a) == ::cfgetospeed(&b);
}

// The new session has no controlling terminal, so the program cannot reach one through /dev/tty
// either, and its standard input ends at once.
CapturedRun runWithoutTerminal(std::vector<std::string> arguments) {
  std::vector<std::string> environment = environmentFor({});
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  std::array<int, 2> output{-1, -1};
  std::array<int, 2> errors{-1, -1};
  ::pipe2(output.data(), O_CLOEXEC);
  ::pipe2(errors.data(), O_CLOEXEC);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    const int nothing = ::open("/dev/null", O_RDONLY);
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(errors[1], STDERR_FILENO);
    ::execve(argv[0], argv.data(), envp.data());
    fail("cannot run the program\n");
  }
  ::close(output[1]);
  ::close(errors[1]);
  setNonBlocking(output[0]);
  setNonBlocking(errors[0]);
  CapturedRun run;
  const auto deadline = Clock::now() + patience;
  int status = 0;
  // Both pipes are emptied while waiting, or a program that fills one would block and not end.
  // After a timeout the status shows the kill.
  for (int round = 0; ::waitpid(child, &status, WNOHANG) != child; backOff(round)) {
    drain(output[0], run.output);
    drain(errors[0], run.errors);
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the program did not end";
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
  }
  // Picks up what was written between the last round and the end.
  drain(output[0], run.output);
  drain(errors[0], run.errors);
  ::close(output[0]);
  ::close(errors[0]);
  run.status = WIFEXITED(status) ? ExitStatus::exitedWith(WEXITSTATUS(status)) : ExitStatus::killedBy(WTERMSIG(status));
  return run;
}

// Checks that the program left the terminal as it found it. Each check runs even if an earlier one
// fails.
void expectGivenBack(PtyRun& run, Cursor cursor) {
  EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()));
  EXPECT_EQ(run.cursor(), cursor);
  EXPECT_TRUE(run.penIsDefault());
  // Autowrap must have been switched on explicitly: a mode not sent gives an empty result and
  // fails. The cursor's shape and colour, by contrast, also pass if they were not sent.
  EXPECT_EQ(run.lastPrivateMode(7), true) << "autowrap";
  EXPECT_FALSE(run.alternateScreen());
  EXPECT_EQ(run.lastCursorShapeSent().value_or(0), 0) << "the terminal's own cursor shape";
  EXPECT_EQ(run.lastCursorColourSent().value_or(""), "") << "the terminal's own cursor colour";
}

}  // namespace korveld::testing

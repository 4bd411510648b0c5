/*
 * Runs a small program through runNatively with a wing and session that log each step, then
 * compares the steps, both outputs and the status with the case. The case is reached through a
 * global pointer and the log is a global record, since the wing's callbacks and the program
 * capture nothing; both must be set before each run. The remaining tests drive a WaitingKeyboard
 * from a scripted source and count how often it reads, blocks and attends.
 */
#include "platform/native_run.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace korveld::platform {
namespace {

// What a wing and its session did, in order, so that a give-back that comes
// too late or not at all shows.
struct Record {
  std::vector<std::string> steps;
  std::string standardOutput;
  std::string standardError;
};

Record record;

// The exception that the wing knows as its own way to end; it carries the exit status.
struct Ending {
  int status;
};

// How the program's run and the session end in one case.
enum class RunEnd { status, wingEnding, otherException, lackOfMemory };

struct Case {
  const char* name;
  RunEnd runEnd;
  // When set, opening gives these words in place of a session, so no screen is taken and the
  // program does not run.
  std::optional<std::string> refusal;
  // An ending noticed only after the run has returned. It outranks a failed write: with 129 and
  // "Broken pipe" the status is 129 and no message is written.
  std::optional<int> lateEnding;
  // The system's words for a failed write.
  std::optional<std::string> writeFailure;
  int status;
  std::vector<std::string> steps;
  std::string standardOutput;
  std::string standardError;
};

// Must point to a case that outlives the run, because the session reads it again after the program
// has returned.
const Case* current = nullptr;

class RecordedDisplay final : public NativeDisplay {
 public:
  RecordedDisplay() : NativeDisplay("probe") {}
  void flush() override { record.steps.push_back("flush"); }
};

// Ends the input at the first read, so waiting for a key returns none and the program logs "no
// key".
class EndedKeys final : public KeyReader {
 public:
  void readPending(PendingKeys& pending) override { pending.end(); }
};

class RecordedSession final : public NativeSession {
 public:
  explicit RecordedSession(WorkingMemory memory) : NativeSession(display_, keys_, std::move(memory)) {
    // Set in the body because display_ is a member and is built only after the base. In the
    // expected steps the screen is taken once, before the first flush.
    display_.takenBy([this] { take(); });
  }
  // Has to happen in this destructor: giveBackScreen is virtual, and once the base's destructor
  // runs, a call would no longer reach this class. It also covers the runs that end by an
  // exception, where "give back" is logged without a "finish".
  ~RecordedSession() override { restore(); }

  void finish() override { record.steps.push_back("finish"); }
  std::optional<int> lateEnding() override { return current->lateEnding; }
  void writeStandardOutput(std::string_view text) override { record.standardOutput += text; }

 private:
  std::optional<std::string> writeFailure() const override { return current->writeFailure; }
  std::optional<std::string> readFailure() const override { return std::nullopt; }
  void attend() override {}
  void block(PendingKeys&) override {}
  void takeScreen() override { record.steps.push_back("take"); }
  void giveBackScreen() override { record.steps.push_back("give back"); }

  RecordedDisplay display_;
  EndedKeys keys_;
};

// Opening returns either the refusal's words or a session that takes over the working memory. The
// ending's handler logs "ended", which lets the steps show that it runs after the give-back.
const NativeWing wing{
    [] { record.steps.push_back("prepare"); },
    [](std::string_view, WorkingMemory memory) -> OpenedSession {
      if (current->refusal) return *current->refusal;
      return std::make_unique<RecordedSession>(std::move(memory));
    },
    endedBy<Ending, [](const Ending& ending) {
      record.steps.push_back("ended");
      return ending.status;
    }>,
    [](std::string_view text) { record.standardOutput += text; },
    [](std::string_view text) { record.standardError += text; },
};

// The name heads the messages on standard error, as in "probe: write error: Broken pipe". The last
// text goes to standard output when memory runs out.
constexpr ProgramDescription program{"probe", 64, "\nNot enough memory\n"};

// Draws and then waits for a key, so each opened session has a screen to give back. The steps show
// "flush" before "no key": what was drawn goes out before the wait ends.
int run(ProgramParts parts) {
  parts.display.placeCursor(0, 0);
  const std::optional<std::uint8_t> key = parts.keyboard.waitKey();
  record.steps.push_back(key ? "a key" : "no key");
  switch (current->runEnd) {
    case RunEnd::status:
      return 7;
    case RunEnd::wingEnding:
      throw Ending{143};
    case RunEnd::otherException:
      throw std::logic_error("a fault");
    case RunEnd::lackOfMemory:
      throw std::bad_alloc();
  }
  // No named value of RunEnd gets here.
  return 0;
}

// The steps of a run that returns normally. A run left by an exception has no "finish".
const std::vector<std::string> drawnAndGivenBack{"prepare", "take", "flush", "no key", "finish", "give back"};

// The program returns 7 whenever it ends by status. That 7 stands only if nothing went wrong
// afterwards: a failed write turns it into 1 with a message, and a late ending replaces it with
// its own status.
const Case cases[] = {
    {"the run's status", RunEnd::status, {}, {}, {}, 7, drawnAndGivenBack, "", ""},
    {"a failure told below the last screen", RunEnd::status, {}, {}, "Broken pipe", 1, drawnAndGivenBack, "",
     "probe: write error: Broken pipe\n"},
    {"an end that came too late still ends the run", RunEnd::status, {}, 129, "Broken pipe", 129, drawnAndGivenBack,
     "", ""},
    {"the wing's ending, after the give-back", RunEnd::wingEnding, {}, {}, {}, 143,
     {"prepare", "take", "flush", "no key", "give back", "ended"}, "", ""},
    {"memory running out, after the give-back", RunEnd::lackOfMemory, {}, {}, {}, 1,
     {"prepare", "take", "flush", "no key", "give back"}, "\nNot enough memory\n", ""},
    {"nothing to draw on, the screen untouched", RunEnd::status, "needs a terminal", {}, {}, 1, {"prepare"}, "",
     "probe: needs a terminal\n"},
};

TEST(NativeRun, EachEndGivesTheScreenBackBeforeItsStatus) {
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    current = &each;
    // Steps and outputs are only ever appended, so the record of the case before has to be
    // cleared.
    record = {};
    EXPECT_EQ(runNatively(wing, program, run), each.status);
    EXPECT_EQ(record.steps, each.steps);
    EXPECT_EQ(record.standardOutput, each.standardOutput);
    EXPECT_EQ(record.standardError, each.standardError);
  }
}

TEST(NativeRun, AnExceptionNotTheWingsGoesOnOnceTheScreenIsGivenBack) {
  // Only the way the run ends matters here; the status and the steps in this case are not
  // compared.
  const Case fault{"a fault", RunEnd::otherException, {}, {}, {}, 0, {}, "", ""};
  current = &fault;
  record = {};
  EXPECT_THROW(runNatively(wing, program, run), std::logic_error);
  EXPECT_EQ(record.steps, (std::vector<std::string>{"prepare", "take", "flush", "no key", "give back"}));
}

// Keys read a few at a time, one read a look, and a wait that says when it
// would block.
class ScriptedSource final : public KeySource {
 public:
  explicit ScriptedSource(std::deque<std::string> script) : reads_(std::move(script)) {}

  void attend() override { ++attended; }
  void beforeReading() override {}
  void beforeReadingForAKey() override {}
  void readPending(PendingKeys& pending) override {
    ++reads;
    if (reads_.empty()) {
      pending.end();
      return;
    }
    if (reads_.front().empty()) {
      pending.foundNone();
    } else {
      pending.feed(reads_.front());
    }
    reads_.pop_front();
  }
  void block(PendingKeys&) override { ++blocks; }

  int attended = 0;
  int reads = 0;
  int blocks = 0;

 private:
  std::deque<std::string> reads_;
};

TEST(WaitingKeyboard, ReadsOnlyWhileNoKeyWaitsAndEndsWithTheInput) {
  ScriptedSource source({"ab", "", "c"});
  WaitingKeyboard keyboard(source);
  EXPECT_EQ(keyboard.peekKey(), 'a');
  EXPECT_EQ(keyboard.peekKey(), 'a');
  EXPECT_EQ(source.reads, 1);
  EXPECT_EQ(keyboard.waitKey(), 'a');
  EXPECT_EQ(keyboard.waitKey(), 'b');
  EXPECT_EQ(source.reads, 1);
  // A read that brings nothing blocks until the next one does.
  EXPECT_EQ(keyboard.waitKey(), 'c');
  // The wait for 'c' reads the empty string, blocks once and reads again. With the first read of
  // "ab" and the last one, which finds the end, that makes four; the final peek reads nothing
  // because the end is remembered.
  EXPECT_EQ(source.blocks, 1);
  EXPECT_EQ(keyboard.waitKey(), std::nullopt);
  EXPECT_EQ(keyboard.peekKey(), std::nullopt);
  EXPECT_EQ(source.reads, 4);
  // Seven calls to the keyboard, and one more for the second look while waiting for 'c'.
  EXPECT_EQ(source.attended, 8);
}

TEST(WaitingKeyboard, TakeKeyDropsThePeekedKey) {
  ScriptedSource source({"xy"});
  WaitingKeyboard keyboard(source);
  EXPECT_EQ(keyboard.peekKey(), 'x');
  keyboard.takeKey();
  EXPECT_EQ(keyboard.peekKey(), 'y');
}

}  // namespace
}  // namespace korveld::platform

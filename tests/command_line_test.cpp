// The arguments answered before the terminal is touched: what goes to which
// stream, the status, and a standard output that cannot be written.
#include "command_line.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "version.hpp"

namespace korveld {
namespace {

// A stream whose text the test reads once it is closed.
class CapturedStream {
 public:
  // open_memstream allocates the buffer and keeps the two variables up to date only at a flush or
  // close, so text() closes before it reads them, and the destructor frees the buffer.
  CapturedStream() : file_(open_memstream(&buffer_, &size_)) {}
  ~CapturedStream() {
    close();
    std::free(buffer_);
  }
  // A copy would close the same stream and free the same buffer a second time.
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  std::FILE* file() const { return file_; }
  std::string text() {
    close();
    return std::string(buffer_, size_);
  }

 private:
  void close() {
    if (file_ != nullptr) std::fclose(file_);
    // Cleared so that the destructor, coming after text(), does not close the stream twice.
    file_ = nullptr;
  }
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  // Declared after buffer_ and size_, so that their initialisers have run before open_memstream is
  // given their addresses.
  std::FILE* file_;
};

struct Answer {
  std::optional<int> status;
  std::string out;
  std::string errors;
};

// The caller keeps ownership of `out` and closes it; Answer::out stays empty here and is filled by
// the overload below.
Answer answerTo(std::vector<std::string> words, std::FILE* out) {
  // Inserted before any pointer is taken, because the insertion moves the strings that data()
  // would point into.
  words.insert(words.begin(), "korveld");
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  CapturedStream errors;
  Answer answer;
  answer.status = answerCommandLine(arguments, out, errors.file(), "korveld(1)");
  answer.errors = errors.text();
  return answer;
}

Answer answerTo(std::vector<std::string> words) {
  CapturedStream out;
  Answer answer = answerTo(std::move(words), out.file());
  answer.out = out.text();
  return answer;
}

const std::string usage = "usage: korveld [-h | --help | --version]";

TEST(CommandLine, NoArgumentsRunTheProgram) {
  const Answer answer = answerTo({});
  // No status means that nothing was answered, and main goes on to run the program.
  EXPECT_EQ(answer.status, std::nullopt);
  EXPECT_EQ(answer.out, "");
  EXPECT_EQ(answer.errors, "");
}

TEST(CommandLine, HelpShowsUsageAndHowToMoveAround) {
  const Answer answer = answerTo({"--help"});
  EXPECT_EQ(answerTo({"-h"}).out, answer.out) << "-h is taken for --help";
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.errors, "");
  // One character more than the usage, so that the line must end right there.
  EXPECT_EQ(answer.out.substr(0, usage.size() + 1), usage + "\n");
  std::string prose = answer.out;
  // Line breaks become spaces, so that a hint is found even where the help wraps in the middle of
  // it.
  std::replace(prose.begin(), prose.end(), '\n', ' ');
  for (const char* hint : {"press Enter", "An empty line counts as 0", "leads back to the main menu",
                           "4 at the main menu quits", "choice 9 gives RESISTOR ONE :72 and RESISTOR TWO :0"}) {
    EXPECT_NE(prose.find(hint), std::string::npos) << hint;
  }
  std::istringstream lines(answer.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

TEST(CommandLine, VersionIsOneLine) {
  const Answer answer = answerTo({"--version"});
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.out, "korveld " + std::string(version) + "\n");
  EXPECT_EQ(answer.errors, "");
}

TEST(CommandLine, AnyOtherArgumentGetsOneUsageLineAndStatus2) {
  // `named` is the argument the message must quote: the first one that is not acceptable where it
  // stands. After a valid option that is the second word, so "-h 8" names 8, while "stray --help"
  // names stray. An empty argument still counts as one and is quoted as ''.
  struct Case {
    std::vector<std::string> words;
    const char* named;
  };
  const Case cases[] = {
      {{"--colour=blue"}, "--colour=blue"},
      {{"8"}, "8"},
      {{"-H"}, "-H"},
      {{"-help"}, "-help"},
      {{"-h", "8"}, "8"},
      {{""}, ""},
      {{"--"}, "--"},
      {{"--help", "--version"}, "--version"},
      {{"--version", "extra"}, "extra"},
      {{"stray", "--help"}, "stray"},
  };
  for (const Case& c : cases) {
    const Answer answer = answerTo(c.words);
    EXPECT_EQ(answer.status, 2) << c.named;
    // Holds for "-h 8" as well: no help may be printed before all the arguments are checked.
    EXPECT_EQ(answer.out, "") << c.named;
    EXPECT_EQ(answer.errors, "korveld: unexpected argument '" + std::string(c.named) + "'; " + usage + "\n");
  }
}

TEST(CommandLine, AFullDiskIsAWriteErrorWithStatus1) {
  for (const char* option : {"--help", "--version"}) {
    // Linux's /dev/full opens normally but fails each write with ENOSPC. As stdio buffers, the
    // failure may show only at a flush, which has to happen before the status is returned, since
    // the stream is closed here only afterwards.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    const Answer answer = answerTo({option}, full);
    std::fclose(full);
    EXPECT_EQ(answer.status, 1) << option;
    EXPECT_EQ(answer.errors, "korveld: write error: No space left on device\n") << option;
  }
}

TEST(CommandLine, AClosedPipeIsAWriteErrorWithStatus1) {
  // Where SIGPIPE keeps its default action the process ends by it instead, as
  // any program that writes to a closed pipe does.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // With the only reading end closed, a write fails with EPIPE, whose text the message must carry.
  close(ends[0]);
  // The stream takes over the descriptor, so fclose closes the writing end too.
  std::FILE* pipeOut = fdopen(ends[1], "w");
  ASSERT_NE(pipeOut, nullptr);
  const Answer answer = answerTo({"--help"}, pipeOut);
  std::fclose(pipeOut);
  std::signal(SIGPIPE, previous);
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.errors, "korveld: write error: Broken pipe\n");
}

}  // namespace
}  // namespace korveld

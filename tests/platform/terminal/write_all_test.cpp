// Writing through partial writes: every byte in order, an early stop that
// leaves the rest unwritten, and a reader that went away.
#include "platform/terminal/write_all.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace korveld::platform {
namespace {

constexpr int pipeCapacity = 4096;

// A pipe that holds only pipeCapacity bytes, so that a longer write is cut
// into parts.
struct SmallPipe {
  int ends[2] = {-1, -1};
  SmallPipe() {
    EXPECT_EQ(::pipe(ends), 0);
    EXPECT_EQ(::fcntl(ends[1], F_SETPIPE_SZ, pipeCapacity), pipeCapacity);
  }
  ~SmallPipe() {
    for (const int end : ends) {
      if (end >= 0) ::close(end);
    }
  }
  void closeEnd(int which) {
    ::close(ends[which]);
    ends[which] = -1;
  }
};

std::string bytesOf(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

// Non-blocking, as someone else may have made a terminal: each write takes
// what room there is, and the next waits for more.
TEST(WriteWhile, EveryByteInOrderThroughPartialWrites) {
  SmallPipe pipe;
  ASSERT_EQ(::fcntl(pipe.ends[1], F_SETFL, O_NONBLOCK), 0);
  const std::string bytes = bytesOf(16 * pipeCapacity);
  std::string read;
  std::thread reader([&] {
    char part[1000];
    for (ssize_t got; (got = ::read(pipe.ends[0], part, sizeof part)) > 0;) {
      read.append(part, static_cast<std::size_t>(got));
    }
  });
  std::vector<std::size_t> takes;
  const Written written = writeWhile(pipe.ends[1], bytes, [&](std::string_view taken) {
    takes.push_back(taken.size());
    return true;
  });
  pipe.closeEnd(1);
  reader.join();
  EXPECT_EQ(written.count, bytes.size());
  EXPECT_FALSE(written.refused);
  EXPECT_EQ(read, bytes);
  EXPECT_GT(std::count_if(takes.begin(), takes.end(), [](std::size_t size) { return size > 0; }), 1)
      << "the pipe took it all in one write";
}

TEST(WriteWhile, StopsWhenToldWithTheRestUnwritten) {
  SmallPipe pipe;
  ASSERT_EQ(::fcntl(pipe.ends[1], F_SETFL, O_NONBLOCK), 0);
  const std::string bytes = bytesOf(2 * pipeCapacity);
  std::string taken;
  const Written written = writeWhile(pipe.ends[1], bytes, [&](std::string_view part) {
    taken += part;
    return false;
  });
  EXPECT_EQ(written.count, static_cast<std::size_t>(pipeCapacity));
  EXPECT_FALSE(written.refused);
  EXPECT_EQ(taken, bytes.substr(0, pipeCapacity));
}

TEST(WriteWhile, AReaderThatWentAwayRefusesTheRest) {
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  SmallPipe pipe;
  pipe.closeEnd(0);
  const Written written = writeWhile(pipe.ends[1], "abc", [](std::string_view) { return true; });
  EXPECT_EQ(written.count, 0U);
  EXPECT_TRUE(written.refused);
  EXPECT_EQ(written.error, EPIPE);
  EXPECT_FALSE(writeAll(pipe.ends[1], "abc"));
  std::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace korveld::platform

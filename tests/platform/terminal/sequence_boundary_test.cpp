/*
 * Checks how many bytes of the next text are needed to complete an escape sequence or UTF-8
 * character that the bytes already sent have begun.
 */
#include "platform/terminal/sequence_boundary.hpp"

#include <gtest/gtest.h>

#include <string>

namespace korveld::platform {
namespace {

TEST(SequenceBoundary, FinishesWhatTheSentBytesBegan) {
  struct Case {
    const char* sent;
    const char* next;
    std::size_t toFinish;
  };
  // After "\x1b[3" the bytes ";4H" complete the sequence, which gives 3 and leaves the 'x'. If the
  // next text runs out first, all of it counts, as with "5"; a byte that cannot continue the
  // character gives 0.
  const Case cases[] = {
      {"ab", "cd", 0},
      {"\x1b[0;37;40m", "x", 0},
      {"\xe2\x94\x80", "\x1b[H", 0},
      {"\x1b", "[?25lx", 5},
      {"\x1b", "7x", 1},
      {"\x1b[3", ";4Hx", 3},
      {"\x1b[?2", "5", 1},
      {"\xe2", "\x94\x80x", 2},
      {"\xe2\x94", "\x80\x1b[H", 1},
      {"\xc3", "\xa9", 1},
      {"\xf0\x9f", "\x98\x80", 2},
      {"\xe2", "x", 0},
  };
  for (const Case& c : cases) {
    SequenceBoundary boundary;
    boundary.feed(c.sent);
    EXPECT_EQ(boundary.toFinish(c.next), c.toFinish) << ::testing::PrintToString(std::string(c.sent)) << " then "
                                                    << ::testing::PrintToString(std::string(c.next));
  }
}

TEST(SequenceBoundary, KeepsItsPlaceAcrossFeeds) {
  SequenceBoundary boundary;
  for (const char* piece : {"\x1b", "[", "1;", "2"}) boundary.feed(piece);
  // Asking does not move the boundary on: the 'H' still has to be fed before the answer becomes 0.
  EXPECT_EQ(boundary.toFinish("Habc"), 1u);
  boundary.feed("H");
  EXPECT_EQ(boundary.toFinish("abc"), 0u);
}

}  // namespace
}  // namespace korveld::platform

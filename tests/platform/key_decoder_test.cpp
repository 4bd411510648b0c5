/*
 * Feeds a KeyDecoder the bytes a terminal sends and compares the key codes it appends to a queue.
 * The decoder keeps an unfinished sequence or character between feeds, so some cases split their
 * input over several reads, and finish settles what is left when nothing more comes. Characters
 * come out as their code page 437 codes; a single 0 stands for a whole escape sequence or for a
 * character without a code. The last test takes its cases from a text table read at run time.
 */
#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korveld::platform {
namespace {

struct Case {
  const char* name;
  std::vector<std::string> reads;  // the bytes as separate reads
  bool inputEnds;                  // nothing more comes, or not in time
  std::vector<std::uint8_t> keys;
};

// All reads go to one decoder, so its state carries over from one to the next. Without finish, the
// keys must have come out of the reads alone.
std::vector<std::uint8_t> decode(const Case& c) {
  KeyDecoder decoder;
  std::deque<std::uint8_t> keys;
  for (const std::string& bytes : c.reads) decoder.feed(bytes, keys);
  if (c.inputEnds) decoder.finish(keys);
  // After finish nothing may be left pending. What stays pending in the other cases is not checked
  // here.
  EXPECT_FALSE(c.inputEnds && decoder.incomplete());
  return {keys.begin(), keys.end()};
}

TEST(KeyDecoder, BytesToKeyCodes) {
  // In "\ra\nb\r\nc" the CR gives 13 at once and only an LF directly after it is dropped, so the
  // LF after 'a' is an Enter of its own. In "\xc3z" the 'z' cannot continue the character: the
  // broken start gives 0 and 'z' is still read as 122. When adding rows, note that a hex escape in
  // a literal swallows every hex digit after it, so a letter from a to f cannot follow one
  // directly.
  const Case cases[] = {
      {"plain characters", {"aZ1 ~"}, false, {97, 90, 49, 32, 126}},
      {"control keys as they are", {"\x03\t\x1a"}, false, {3, 9, 26}},
      {"CR, LF and CR LF are Enter", {"\ra\nb\r\nc"}, false, {13, 97, 13, 98, 13, 99}},
      {"CR LF split over reads", {"\r", "\n"}, false, {13}},
      {"LF CR is two", {"\n\r"}, false, {13, 13}},
      {"only the LF right after a CR goes", {"\r\r\n\n"}, false, {13, 13, 13}},
      {"CR LF after Escape", {"\x1b\r\n"}, false, {27, 13}},
      {"Backspace and Ctrl-H", {"\x7f\x08"}, false, {8, 8}},
      {"two-byte character", {"\xc3\xa9"}, false, {130}},
      {"no-break space", {"\xc2\xa0"}, false, {255}},
      {"three-byte character", {"\xe2\x98\xba\xe2\x96\x88"}, false, {1, 219}},
      {"character the code page lacks", {"\xe2\x82\xac"}, false, {0}},
      {"four-byte character", {"\xf0\x9f\x98\x80x"}, false, {0, 120}},
      {"character split over reads", {"\xe2\x98", "\xba"}, false, {1}},
      {"cursor key", {"\x1b[A"}, false, {0}},
      {"editing key", {"\x1b[3~"}, false, {0}},
      {"modified function key", {"\x1b[15;5~"}, false, {0}},
      {"application-mode key", {"\x1bOP"}, false, {0}},
      {"Linux console function key", {"\x1b[[A"}, false, {0}},
      {"sequence split over reads", {"\x1b", "[1;5", "C"}, false, {0}},
      {"keys around a sequence", {"a\x1b[Bb"}, false, {97, 0, 98}},
      {"Alt with a key", {"\x1bx"}, false, {0}},
      {"lone Escape once nothing follows", {"\x1b"}, true, {27}},
      {"Escape before Enter", {"\x1b\r"}, false, {27, 13}},
      {"two Escapes", {"\x1b\x1b"}, true, {27, 27}},
      {"sequence cut short", {"\x1b[1;"}, true, {0}},
      {"character cut short by the end", {"\xe2\x98"}, true, {0}},
      {"character cut short by a key", {"\xc3z"}, false, {0, 122}},
      {"stray continuation byte", {"\x80q"}, false, {0, 113}},
      {"impossible lead bytes", {"\xc0\xff"}, false, {0, 0}},
      {"overlong form", {"\xe0\x80\xaf"}, false, {0}},
      {"surrogate", {"\xed\xa0\x80"}, false, {0}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c), c.keys) << c.name;
}

// An Escape may be the key itself or the start of a sequence, so no key comes out until the next
// bytes or finish decide. Here three feeds make one sequence and give one 0.
TEST(KeyDecoder, AnEscapeWaitsForWhatFollowsIt) {
  KeyDecoder decoder;
  std::deque<std::uint8_t> keys;
  decoder.feed("\x1b", keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.incomplete());
  decoder.feed("[", keys);
  EXPECT_TRUE(decoder.incomplete());
  decoder.feed("D", keys);
  EXPECT_FALSE(decoder.incomplete());
  EXPECT_EQ(keys, std::deque<std::uint8_t>{0});
}

TEST(KeyDecoder, FinishingWithNothingBegunAddsNothing) {
  KeyDecoder decoder;
  std::deque<std::uint8_t> keys;
  decoder.feed("ab", keys);
  decoder.finish(keys);
  EXPECT_EQ(keys, (std::deque<std::uint8_t>{97, 98}));
}

// The table of typed text that the page's key mapping is held to as well,
// so that the terminal and the page cannot come to read the same text
// differently.
struct SharedCase {
  std::string name;
  std::string bytes;  // the text in UTF-8
  std::vector<std::uint8_t> keys;
};

// Two bytes reach up to U+07FF, which is enough because the \xHH form ends at U+00FF. U+00E9 gives
// 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
void appendUtf8(char32_t point, std::string& bytes) {
  if (point < 0x80) {
    bytes += static_cast<char>(point);
  } else {
    bytes += static_cast<char>(0xc0 | point >> 6);
    bytes += static_cast<char>(0x80 | (point & 0x3f));
  }
}

// \xHH stands for the character of that code point.
std::string unescaped(const std::string& text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // An escape needs all four characters; a shorter one at the end of the text is copied as it
    // stands. With no digit to read, stoul throws and the test fails.
    if (text.compare(at, 2, "\\x") == 0 && at + 4 <= text.size()) {
      appendUtf8(static_cast<char32_t>(std::stoul(text.substr(at + 2, 2), nullptr, 16)), bytes);
      // The loop's own step adds the fourth character.
      at += 3;
    } else {
      bytes += text[at];
    }
  }
  return bytes;
}

std::vector<SharedCase> sharedCases() {
  // A file that cannot be opened yields no lines and so no cases; the test's check on the number
  // of cases catches that.
  std::ifstream file(KORVELD_KEY_CASES);
  std::vector<SharedCase> cases;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.front() == '#') continue;
    // A line holds a name, the text and the codes, parted by tabs, so names and texts may contain
    // spaces. The codes are decimal numbers parted by blanks, and reading them stops at the first
    // thing that is no number.
    std::istringstream fields(line);
    std::string name;
    std::string text;
    std::string codes;
    std::getline(fields, name, '\t');
    std::getline(fields, text, '\t');
    std::getline(fields, codes);
    std::vector<std::uint8_t> keys;
    std::istringstream numbers(codes);
    for (unsigned code = 0; numbers >> code;) keys.push_back(static_cast<std::uint8_t>(code));
    cases.push_back({name, unescaped(text), keys});
  }
  return cases;
}

TEST(KeyDecoder, TextGivesTheKeysThePageGivesForIt) {
  const std::vector<SharedCase> cases = sharedCases();
  ASSERT_GE(cases.size(), 10U) << "the table at " << KORVELD_KEY_CASES;
  for (const SharedCase& c : cases) {
    KeyDecoder decoder;
    std::deque<std::uint8_t> keys;
    decoder.feed(c.bytes, keys);
    // Settles a text that ends in the middle of something, such as one ending with Escape.
    decoder.finish(keys);
    EXPECT_EQ(std::vector<std::uint8_t>(keys.begin(), keys.end()), c.keys) << c.name;
  }
}

}  // namespace
}  // namespace korveld::platform

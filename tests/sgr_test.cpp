/*
 * Checks the SGR escape sequence made for a text attribute at each colour depth, and the choice of
 * that depth from two environment values. Each test walks a table; the attribute tests pack
 * foreground, background and blink into one byte before asking for the sequence. The expected
 * sequences begin with 0, a reset, so the result does not depend on what was set before.
 */
#include "platform/terminal/sgr.hpp"

#include <gtest/gtest.h>

namespace korveld::platform {
namespace {

TEST(Sgr, AttributesInBothColourDepths) {
  struct Case {
    Attribute attribute;
    const char* sixteen;
    const char* trueColour;
  };
  using enum Colour;
  const bool blink = true;
  // The terminal numbers red 1 and blue 4, so blue is 34 and red 31; bright foregrounds start at
  // 90. Brown is 33, but 170;85;0 in true colour.
  const Case cases[] = {
      {{lightGrey, black}, "\x1b[0;37;40m", "\x1b[0;38;2;170;170;170;48;2;0;0;0m"},
      {{blue, black}, "\x1b[0;34;40m", "\x1b[0;38;2;0;0;170;48;2;0;0;0m"},
      {{red, black}, "\x1b[0;31;40m", "\x1b[0;38;2;170;0;0;48;2;0;0;0m"},
      {{brown, black}, "\x1b[0;33;40m", "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
      {{darkGrey, black}, "\x1b[0;90;40m", "\x1b[0;38;2;85;85;85;48;2;0;0;0m"},
      {{lightBlue, black}, "\x1b[0;94;40m", "\x1b[0;38;2;85;85;255;48;2;0;0;0m"},
      {{lightRed, black}, "\x1b[0;91;40m", "\x1b[0;38;2;255;85;85;48;2;0;0;0m"},
      {{yellow, black}, "\x1b[0;93;40m", "\x1b[0;38;2;255;255;85;48;2;0;0;0m"},
      {{white, black}, "\x1b[0;97;40m", "\x1b[0;38;2;255;255;255;48;2;0;0;0m"},
      {{lightGrey, blue}, "\x1b[0;37;44m", "\x1b[0;38;2;170;170;170;48;2;0;0;170m"},
      {{cyan, brown}, "\x1b[0;36;43m", "\x1b[0;38;2;0;170;170;48;2;170;85;0m"},
      {{black, black, blink}, "\x1b[0;5;30;40m", "\x1b[0;5;38;2;0;0;0;48;2;0;0;0m"},
      {{white, lightGrey, blink}, "\x1b[0;5;97;47m", "\x1b[0;5;38;2;255;255;255;48;2;170;170;170m"},
  };
  for (const Case& c : cases) {
    const std::uint8_t attribute = packAttribute(c.attribute);
    // A std::uint8_t would be streamed as a character, so int{} makes the failure show a number.
    EXPECT_EQ(sgrFor(attribute, ColourDepth::sixteen), c.sixteen) << "attribute " << int{attribute};
    EXPECT_EQ(sgrFor(attribute, ColourDepth::trueColour), c.trueColour) << "attribute " << int{attribute};
  }
}

TEST(Sgr, WithoutColourOnlyBoldBlinkAndReverse) {
  struct Case {
    Attribute attribute;
    const char* none;
  };
  using enum Colour;
  const bool blink = true;
  // Bright foregrounds turn into bold and a background other than black into reverse; black on
  // black stays plain.
  const Case cases[] = {
      {{lightGrey, black}, "\x1b[0m"},  // the terminal's own
      {{blue, black}, "\x1b[0m"},
      {{black, black}, "\x1b[0m"},
      {{white, black}, "\x1b[0;1m"},
      {{darkGrey, black}, "\x1b[0;1m"},
      {{lightGrey, black, blink}, "\x1b[0;5m"},
      {{lightGrey, blue}, "\x1b[0;7m"},
      {{black, lightGrey}, "\x1b[0;7m"},
      {{white, lightGrey, blink}, "\x1b[0;1;5;7m"},  // all at once
  };
  for (const Case& c : cases) {
    const std::uint8_t attribute = packAttribute(c.attribute);
    EXPECT_EQ(sgrFor(attribute, ColourDepth::none), c.none) << "attribute " << int{attribute};
  }
}

TEST(Sgr, DepthFromColortermAndNoColor) {
  struct Case {
    const char* colorterm;
    const char* noColor;
    ColourDepth depth;
  };
  // A non-empty NO_COLOR wins over COLORTERM. An empty one counts as unset, and an unknown
  // COLORTERM such as yes falls back to sixteen colours.
  const Case cases[] = {
      {"truecolor", nullptr, ColourDepth::trueColour},
      {"24bit", nullptr, ColourDepth::trueColour},
      {nullptr, nullptr, ColourDepth::sixteen},
      {"", nullptr, ColourDepth::sixteen},
      {"yes", nullptr, ColourDepth::sixteen},
      {nullptr, "1", ColourDepth::none},
      {"truecolor", "1", ColourDepth::none},
      {nullptr, "0", ColourDepth::none},  // any value that is not empty
      {"truecolor", "", ColourDepth::trueColour},
      {nullptr, "", ColourDepth::sixteen},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colourDepthFor(c.colorterm, c.noColor), c.depth)
        << "COLORTERM " << (c.colorterm ? c.colorterm : "unset") << ", NO_COLOR " << (c.noColor ? c.noColor : "unset");
  }
}

}  // namespace
}  // namespace korveld::platform

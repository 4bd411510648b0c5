#include "platform/sgr.hpp"

#include <gtest/gtest.h>

namespace korveld::platform {
namespace {

TEST(Sgr, AttributesInBothColourDepths) {
  struct Case {
    std::uint8_t attribute;
    const char* sixteen;
    const char* trueColour;
  };
  const Case cases[] = {
      {0x07, "\x1b[0;37;40m", "\x1b[0;38;2;170;170;170;48;2;0;0;0m"},
      {0x01, "\x1b[0;34;40m", "\x1b[0;38;2;0;0;170;48;2;0;0;0m"},
      {0x04, "\x1b[0;31;40m", "\x1b[0;38;2;170;0;0;48;2;0;0;0m"},
      {0x06, "\x1b[0;33;40m", "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
      {0x08, "\x1b[0;90;40m", "\x1b[0;38;2;85;85;85;48;2;0;0;0m"},
      {0x09, "\x1b[0;94;40m", "\x1b[0;38;2;85;85;255;48;2;0;0;0m"},
      {0x0C, "\x1b[0;91;40m", "\x1b[0;38;2;255;85;85;48;2;0;0;0m"},
      {0x0E, "\x1b[0;93;40m", "\x1b[0;38;2;255;255;85;48;2;0;0;0m"},
      {0x0F, "\x1b[0;97;40m", "\x1b[0;38;2;255;255;255;48;2;0;0;0m"},
      {0x17, "\x1b[0;37;44m", "\x1b[0;38;2;170;170;170;48;2;0;0;170m"},
      {0x63, "\x1b[0;36;43m", "\x1b[0;38;2;0;170;170;48;2;170;85;0m"},
      {0x80, "\x1b[0;5;30;40m", "\x1b[0;5;38;2;0;0;0;48;2;0;0;0m"},
      {0xFF, "\x1b[0;5;97;47m", "\x1b[0;5;38;2;255;255;255;48;2;170;170;170m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sgrFor(c.attribute, ColourDepth::sixteen), c.sixteen) << "attribute " << int{c.attribute};
    EXPECT_EQ(sgrFor(c.attribute, ColourDepth::trueColour), c.trueColour) << "attribute " << int{c.attribute};
  }
}

TEST(Sgr, WithoutColourOnlyBoldBlinkAndReverse) {
  struct Case {
    std::uint8_t attribute;
    const char* none;
  };
  const Case cases[] = {
      {0x07, "\x1b[0m"},        // light grey on black: the terminal's own
      {0x01, "\x1b[0m"},        // blue on black
      {0x00, "\x1b[0m"},        // black on black
      {0x0F, "\x1b[0;1m"},      // white
      {0x08, "\x1b[0;1m"},      // dark grey
      {0x87, "\x1b[0;5m"},      // blinking
      {0x17, "\x1b[0;7m"},      // a blue background
      {0x70, "\x1b[0;7m"},      // black on light grey
      {0xFF, "\x1b[0;1;5;7m"},  // all at once
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sgrFor(c.attribute, ColourDepth::none), c.none) << "attribute " << int{c.attribute};
  }
}

TEST(Sgr, DepthFromColortermAndNoColor) {
  struct Case {
    const char* colorterm;
    const char* noColor;
    ColourDepth depth;
  };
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

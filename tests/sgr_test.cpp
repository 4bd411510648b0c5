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

TEST(Sgr, TrueColourOnlyWhenColortermSaysSo) {
  EXPECT_EQ(colourDepthFor("truecolor"), ColourDepth::trueColour);
  EXPECT_EQ(colourDepthFor("24bit"), ColourDepth::trueColour);
  EXPECT_EQ(colourDepthFor(nullptr), ColourDepth::sixteen);
  EXPECT_EQ(colourDepthFor(""), ColourDepth::sixteen);
  EXPECT_EQ(colourDepthFor("yes"), ColourDepth::sixteen);
}

}  // namespace
}  // namespace korveld::platform

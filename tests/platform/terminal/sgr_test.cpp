#include "platform/terminal/sgr.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/pc_palette.hpp"
#include "platform/terminal/palette_stand_ins.hpp"

namespace korveld::platform {
namespace {

// Each expected sequence starts with 0, so that nothing from the previous attribute survives, then
// has 5 for blink, the foreground and the background. PC and terminal colour numbers differ in
// order, and bright foregrounds use 90 to 97: white on light grey with blink is 0;5;97;47.
TEST(Sgr, AttributesInEveryColourDepth) {
  struct Case {
    Attribute attribute;
    const char* sixteen;
    const char* trueColour;
    const char* palette256;
  };
  using enum Colour;
  const bool blink = true;
  const Case cases[] = {
      {{lightGrey, black}, "\x1b[0;37;40m", "\x1b[0;38;2;170;170;170;48;2;0;0;0m",
       "\x1b[0;38;5;248;48;5;16m"},
      {{blue, black}, "\x1b[0;34;40m", "\x1b[0;38;2;0;0;170;48;2;0;0;0m",
       "\x1b[0;38;5;19;48;5;16m"},
      {{red, black}, "\x1b[0;31;40m", "\x1b[0;38;2;170;0;0;48;2;0;0;0m",
       "\x1b[0;38;5;124;48;5;16m"},
      {{brown, black}, "\x1b[0;33;40m", "\x1b[0;38;2;170;85;0;48;2;0;0;0m",
       "\x1b[0;38;5;130;48;5;16m"},
      {{darkGrey, black}, "\x1b[0;90;40m", "\x1b[0;38;2;85;85;85;48;2;0;0;0m",
       "\x1b[0;38;5;240;48;5;16m"},
      {{lightBlue, black}, "\x1b[0;94;40m", "\x1b[0;38;2;85;85;255;48;2;0;0;0m",
       "\x1b[0;38;5;63;48;5;16m"},
      {{lightRed, black}, "\x1b[0;91;40m", "\x1b[0;38;2;255;85;85;48;2;0;0;0m",
       "\x1b[0;38;5;203;48;5;16m"},
      {{yellow, black}, "\x1b[0;93;40m", "\x1b[0;38;2;255;255;85;48;2;0;0;0m",
       "\x1b[0;38;5;227;48;5;16m"},
      {{white, black}, "\x1b[0;97;40m", "\x1b[0;38;2;255;255;255;48;2;0;0;0m",
       "\x1b[0;38;5;231;48;5;16m"},
      {{lightGrey, blue}, "\x1b[0;37;44m", "\x1b[0;38;2;170;170;170;48;2;0;0;170m",
       "\x1b[0;38;5;248;48;5;19m"},
      {{cyan, brown}, "\x1b[0;36;43m", "\x1b[0;38;2;0;170;170;48;2;170;85;0m",
       "\x1b[0;38;5;37;48;5;130m"},
      {{black, black, blink}, "\x1b[0;5;30;40m", "\x1b[0;5;38;2;0;0;0;48;2;0;0;0m",
       "\x1b[0;5;38;5;16;48;5;16m"},
      {{white, lightGrey, blink}, "\x1b[0;5;97;47m", "\x1b[0;5;38;2;255;255;255;48;2;170;170;170m",
       "\x1b[0;5;38;5;231;48;5;248m"},
  };
  for (const Case& c : cases) {
    const std::uint8_t attribute = packAttribute(c.attribute);
    // The int{} makes a failure show a number; a std::uint8_t would be streamed as a character.
    EXPECT_EQ(sgrFor(attribute, ColourDepth::sixteen), c.sixteen) << "attribute " << int{attribute};
    EXPECT_EQ(sgrFor(attribute, ColourDepth::trueColour), c.trueColour) << "attribute " << int{attribute};
    EXPECT_EQ(sgrFor(attribute, ColourDepth::palette256), c.palette256) << "attribute " << int{attribute};
  }
}

// A bright foreground becomes bold (1), blink stays 5 and a background other than black becomes
// reverse (7), in that order. Other hues are dropped, so blue on black and even black on black
// give a plain reset.
TEST(Sgr, WithoutColourOnlyBoldBlinkAndReverse) {
  struct Case {
    Attribute attribute;
    const char* none;
  };
  using enum Colour;
  const bool blink = true;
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

// The order of precedence matters: a non-empty NO_COLOR beats everything, then COLORTERM counts if
// it is truecolor or 24bit, then a TERM with 256color, and sixteen colours remain as the fallback.
// Another COLORTERM value, such as yes, changes nothing.
TEST(Sgr, DepthFromTermColortermAndNoColor) {
  struct Case {
    // In all three fields nullptr stands for an unset variable, as distinct from one set to the
    // empty string.
    const char* term;
    const char* colorterm;
    const char* noColor;
    ColourDepth depth;
  };
  const Case cases[] = {
      {"xterm", "truecolor", nullptr, ColourDepth::trueColour},
      {"xterm-256color", "24bit", nullptr, ColourDepth::trueColour},  // direct colour wins
      {"xterm", nullptr, nullptr, ColourDepth::sixteen},
      {"linux", "", nullptr, ColourDepth::sixteen},
      {nullptr, "yes", nullptr, ColourDepth::sixteen},
      {"xterm-256color", nullptr, nullptr, ColourDepth::palette256},
      {"rxvt-unicode-256color", "", nullptr, ColourDepth::palette256},
      {"tmux-256color", "yes", nullptr, ColourDepth::palette256},
      {"screen-256color", nullptr, "", ColourDepth::palette256},
      {"xterm-256color", nullptr, "1", ColourDepth::none},
      {"xterm", "truecolor", "1", ColourDepth::none},
      {nullptr, nullptr, "0", ColourDepth::none},  // any value that is not empty
      {"xterm", "truecolor", "", ColourDepth::trueColour},
      {nullptr, nullptr, "", ColourDepth::sixteen},
  };
  // Keeps unset apart from empty in a failure message, where an empty value prints as nothing.
  const auto shown = [](const char* value) { return value != nullptr ? value : "unset"; };
  for (const Case& c : cases) {
    EXPECT_EQ(colourDepthFor(c.term, c.colorterm, c.noColor), c.depth)
        << "TERM " << shown(c.term) << ", COLORTERM " << shown(c.colorterm) << ", NO_COLOR " << shown(c.noColor);
  }
}

// The 256-colour palette's fixed part as xterm defines it: the cube from
// index 16, blue the fastest, then 24 greys.
Rgb fixedPaletteColour(int index) {
  // The levels are uneven, 95 for the first step and 40 for each later one, so they need a table.
  constexpr std::array<int, 6> steps = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
  // The index must be 16 to 255: a lower one would make the cube offset negative. The greys run
  // from 8 at 232 to 238 at 255.
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(0x08 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  const auto step = [&](int at) { return static_cast<std::uint8_t>(steps[static_cast<std::size_t>(at)]); };
  // For example, index 130 has offset 114, which gives steps 3, 1 and 0 and so the colour 175, 95,
  // 0.
  return {step(cube / 36), step(cube / 6 % 6), step(cube % 6)};
}

// The square root is left out because only the order of distances matters.
int squaredDistance(const Rgb& a, const Rgb& b) {
  const auto square = [](int difference) { return difference * difference; };
  return square(a.red - b.red) + square(a.green - b.green) + square(a.blue - b.blue);
}

TEST(Sgr, EachStandInIsTheNearestColourOfThePalettesFixedPart) {
  for (std::size_t pc = 0; pc < pcPalette.size(); ++pc) {
    int nearest = 16;
    // The search skips indexes 0 to 15, whose colours vary between terminals and their settings.
    for (int index = 17; index < 256; ++index) {
      // The strict comparison keeps the lowest index on a tie. For light grey, 170 in each
      // channel, grey 248 at 168 beats the cube's 175.
      if (squaredDistance(fixedPaletteColour(index), pcPalette[pc]) <
          squaredDistance(fixedPaletteColour(nearest), pcPalette[pc])) {
        nearest = index;
      }
    }
    EXPECT_EQ(int{paletteStandIns[pc]}, nearest) << "PC colour " << pc;
    // Within a few levels in every channel, as the stand-in's comment says.
    const Rgb standIn = fixedPaletteColour(paletteStandIns[pc]);
    for (const int difference : {standIn.red - pcPalette[pc].red, standIn.green - pcPalette[pc].green,
                                 standIn.blue - pcPalette[pc].blue}) {
      EXPECT_LE(std::abs(difference), 10) << "PC colour " << pc;
    }
  }
}

}  // namespace
}  // namespace korveld::platform

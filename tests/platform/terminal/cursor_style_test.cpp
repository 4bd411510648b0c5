/*
 * Checks which cursor style a terminal gets from its TERM name and colour depth, and the escape
 * sequences that set the cursor's colour and give the style back.
 */
#include "platform/terminal/cursor_style.hpp"

#include <gtest/gtest.h>

#include "platform/pc_palette.hpp"

namespace korveld::platform {
namespace {

TEST(CursorStyle, EveryTerminalButTheLinuxConsoleAndEmacsGetsThePcsCursor) {
  struct Case {
    const char* term;
    ColourDepth depth;
    CursorStyle style;
  };
  // A name matches whole or up to a hyphen, so "linux-16color" counts as "linux" and "linuxish"
  // does not. An unset TERM leaves the cursor as it was found.
  const Case cases[] = {
      {"xterm-256color", ColourDepth::palette256, CursorStyle::shapeAndColour},
      {"xterm", ColourDepth::sixteen, CursorStyle::shapeAndColour},
      {"rxvt-unicode-256color", ColourDepth::trueColour, CursorStyle::shapeAndColour},
      {"screen", ColourDepth::sixteen, CursorStyle::shapeAndColour},
      {"xterm-256color", ColourDepth::none, CursorStyle::shape},  // NO_COLOR leaves the colour alone
      {"linux", ColourDepth::sixteen, CursorStyle::asFound},
      {"linux-16color", ColourDepth::sixteen, CursorStyle::asFound},
      {"eterm-color", ColourDepth::sixteen, CursorStyle::asFound},
      {"linuxish", ColourDepth::sixteen, CursorStyle::shapeAndColour},  // only the name itself and its variants
      {nullptr, ColourDepth::sixteen, CursorStyle::asFound},
  };
  for (const Case& c : cases) {
    // A null char pointer must not be streamed, so an unset TERM is printed as a word.
    EXPECT_EQ(cursorStyleFor(c.term, c.depth), c.style) << "TERM " << (c.term ? c.term : "unset");
  }
}

TEST(CursorStyle, ColourAsX11WritesItAndWhatGivesTheStyleBack) {
  EXPECT_EQ(cursorColour(rgbOf(Colour::blue)), "\x1b]12;rgb:00/00/aa\x07");
  EXPECT_EQ(cursorColour(rgbOf(Colour::yellow)), "\x1b]12;rgb:ff/ff/55\x07");
  // Giving back undoes only what the style changed: nothing, the shape, or the shape and then the
  // colour.
  EXPECT_EQ(cursorGiveBack(CursorStyle::asFound), "");
  EXPECT_EQ(cursorGiveBack(CursorStyle::shape), "\x1b[0 q");
  EXPECT_EQ(cursorGiveBack(CursorStyle::shapeAndColour), "\x1b[0 q\x1b]112\x07");
}

}  // namespace
}  // namespace korveld::platform

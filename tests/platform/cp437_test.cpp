/*
 * Checks the table from byte codes to Unicode glyphs at chosen codes, then the lookup from a glyph
 * back to its code.
 */
#include "platform/cp437.hpp"

#include <gtest/gtest.h>

namespace korveld::platform {
namespace {

TEST(Cp437, GlyphsOfCodesThatShowHowTheTableIsLaidOut) {
  struct Anchor {
    std::uint8_t code;
    char32_t glyph;
  };
  const Anchor anchors[] = {
      {0, U' '},      {1, U'\u263A'}, {7, U'\u2022'}, {10, U'\u25D9'}, {13, U'\u266A'}, {31, U'\u25BC'},
      {32, U' '},     {65, U'A'},     {126, U'~'},    {127, U'\u2302'}, {128, U'\u00C7'}, {130, U'\u00E9'},
      {176, U'\u2591'}, {177, U'\u2592'}, {178, U'\u2593'}, {219, U'\u2588'}, {224, U'\u03B1'}, {254, U'\u25A0'},
      {255, U'\u00A0'},
  };
  for (const Anchor& anchor : anchors) {
    EXPECT_EQ(cp437Glyphs[anchor.code], anchor.glyph) << "code " << int{anchor.code};
  }
}

// Starts at 1 because codes 0 and 32 both show a space and the lookup answers 32. For the rest to
// pass, no two codes from 1 up may share a glyph.
TEST(Cp437, EveryCodeButZeroIsFoundAgainFromItsGlyph) {
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(cp437Code(cp437Glyphs[static_cast<std::size_t>(code)]), code) << "code " << code;
  }
}

TEST(Cp437, ABlankIs32AndCharactersOutsideTheCodePageHaveNoCode) {
  EXPECT_EQ(cp437Code(U' '), 32);
  EXPECT_EQ(cp437Code(U'\u20AC'), std::nullopt);
  // Code 0 shows as a blank in the table, so U+0000 itself is found nowhere.
  EXPECT_EQ(cp437Code(U'\u0000'), std::nullopt);
  EXPECT_EQ(cp437Code(U'\U0001F600'), std::nullopt);
}

}  // namespace
}  // namespace korveld::platform

// The designer built with settings that hold accented letters: each letter
// is one cell whose glyph is the letter typed, on both screens that show the
// settings, where taking their UTF-8 bytes for codes would show two cells
// of box drawing instead.
#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "designer/designer.hpp"
#include "platform/cp437.hpp"

namespace korveld::designer {
namespace {

using console::ConsoleFixture;

struct AccentedSettingsTest : ConsoleFixture {
  // The glyphs of one row, trailing blanks removed.
  std::u32string glyphs(int row) const {
    std::u32string text;
    for (int column = 0; column < platform::displayColumns; ++column) {
      text += platform::cp437Glyphs[display.cell(row, column).code];
    }
    return text.substr(0, text.find_last_not_of(U' ') + 1);
  }

  void play(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) keyboard.type(entry + "\r");
    run([&] { Designer(screen, input).run(); });
  }
};

TEST_F(AccentedSettingsTest, TheNameShowsAsTypedOnTheFirstScreen) {
  play({});
  EXPECT_TRUE(glyphs(1) == U" DESIGNED BY : JOSÉ ÅNGSTRÖM");
  EXPECT_EQ(display.cell(1, 18).code, 0x90) << "É";
  EXPECT_EQ(display.cell(1, 20).code, 0x8F) << "Å";
  EXPECT_EQ(display.cell(1, 26).code, 0x99) << "Ö";
}

TEST_F(AccentedSettingsTest, TheNameAndAddressShowAsTypedOnTheQuitScreen) {
  play({"3", "4"});
  const std::u32string rows[] = {U" SEND DONATIONS OR FEEDBACK TO:", U"        JOSÉ ÅNGSTRÖM",
                                 U"     12 RUE DE L'ÉGLISE", U"     MÜNCHEN", U" THANK YOU"};
  for (int row = 0; row < 5; ++row) EXPECT_TRUE(glyphs(row) == rows[row]) << "row " << row;
}

}  // namespace
}  // namespace korveld::designer

// Numbers on the screen: the 14-digit text of formatNumber, written where the
// cursor stands.
#pragma once

#include "console/text_screen.hpp"
#include "number/number.hpp"

namespace korveld::console {

// Writes the number's text at the cursor, with no fit test: a number that
// reaches the last column goes on at the start of the next row.
void printNumber(TextScreen& screen, number::Number value);

}  // namespace korveld::console

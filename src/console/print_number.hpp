#pragma once

#include "console/number.hpp"
#include "console/text_screen.hpp"

namespace korveld {

// Writes the number's text at the cursor, with no fit test: a number that
// reaches the last column goes on at the start of the next row.
void printNumber(TextScreen& screen, Number value);

}  // namespace korveld

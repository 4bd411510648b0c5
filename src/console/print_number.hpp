#pragma once

#include "number/number.hpp"
#include "console/text_screen.hpp"

namespace korveld {

// Writes the number's text at the cursor, with no fit test: a number that
// reaches the last column goes on at the start of the next row.
void printNumber(TextScreen& screen, number::Number value);

}  // namespace korveld

/*
 * Formats a Number and prints its text in the screen's current attribute.
 */
#include "console/print_number.hpp"

#include "number/number_format.hpp"

namespace korveld::console {

void printNumber(TextScreen& screen, number::Number value) { screen.printText(number::formatNumber(value).view()); }

}  // namespace korveld::console

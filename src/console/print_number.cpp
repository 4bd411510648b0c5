#include "console/print_number.hpp"

#include "console/number_format.hpp"

namespace korveld {

void printNumber(TextScreen& screen, Number value) { screen.printText(formatNumber(value).view()); }

}  // namespace korveld

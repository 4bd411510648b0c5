// What inputNumber does with a line once it is typed: the first field, its
// conversion, the store and the test for anything left over.
#pragma once

#include "console/input_line.hpp"
#include "console/line_fields.hpp"
#include "number/number.hpp"
#include "number/number_syntax.hpp"

namespace korveld::console {

// False when the line is to be typed again. store receives the converted
// Number before the leftover test, so that an entry such as 4E38,5 ends the
// run in the store rather than being asked again. The conversion and the
// store may throw number::ArithmeticFault.
template <typename Store>
bool acceptLine(InputLine& line, Store&& store) {
  const auto field = nextField(line);
  if (!field) return false;
  const auto value = number::parseNumber(*field);
  if (!value) return false;
  store(*value);
  return line.scanPosition >= line.length;
}

}  // namespace korveld::console

/*
 * Each message extends the previous one, and only the last is cut to a width.
 */
#include "platform/size_notice.hpp"

#include <algorithm>

#include "platform/display.hpp"

namespace korveld::platform {

namespace {

std::string dimensions(int columns, int rows) { return std::to_string(columns) + "x" + std::to_string(rows); }

}  // namespace

std::string displayNeed() { return "needs " + dimensions(displayColumns, displayRows) + " or more"; }

std::string tooSmall(int columns, int rows, std::string_view multiplexer) {
  std::string text = displayNeed() + "; this is " + dimensions(columns, rows);
  // At 79x24 the missing row is not the only lack, so the hint is left out.
  if (!multiplexer.empty() && rows == displayRows - 1 && columns >= displayColumns) {
    text += " (" + std::string(multiplexer) + "'s status line takes a row)";
  }
  return text;
}

std::string sizeNotice(std::string_view program, int columns, int rows, std::string_view multiplexer) {
  std::string text = std::string(program) + " " + tooSmall(columns, rows, multiplexer);
  // A negative width becomes 0, as the cast would make it huge; the min keeps resize from padding
  // a short text with nulls.
  text.resize(std::min(text.size(), static_cast<std::size_t>(std::max(columns, 0))));
  return text;
}

}  // namespace korveld::platform

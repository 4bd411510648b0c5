/*
 * Cuts a typed line into comma-separated fields, quoted or plain, without copying. nextField skips
 * leading blanks and passes the rest to quotedField or plainField. The line's scanPosition carries
 * the progress from one call to the next, and the views hold only until the line is edited again.
 */
#include "console/line_fields.hpp"

#include <cstddef>

#include "console/control_codes.hpp"

namespace korveld::console {
namespace {

using Field = std::span<const std::uint8_t>;

constexpr std::uint8_t quote = '"';
constexpr std::uint8_t comma = ',';

std::size_t skipBlanks(Field text, std::size_t i) {
  while (i < text.size() && text[i] == codes::blank) ++i;
  return i;
}

std::optional<Field> quotedField(InputLine& line, std::size_t open) {
  const Field typed = line.typed();
  const std::size_t start = open + 1;
  std::size_t close = start;
  while (close < typed.size() && typed[close] != quote) ++close;
  const Field field = typed.subspan(start, close - start);
  // With no closing quote the field runs to the end of the line, trailing blanks and commas
  // included.
  if (close == typed.size()) {
    line.scanPosition = typed.size();
    return field;
  }
  const std::size_t after = skipBlanks(typed, close + 1);
  if (after == typed.size()) {
    line.scanPosition = after;
    return field;
  }
  // Fails before scanPosition is touched, so it still stands where the call found it.
  if (typed[after] != comma) return std::nullopt;
  line.scanPosition = after + 1;
  return field;
}

// Trailing blanks are dropped but inner ones stay. For "8 , 4" scanned from 0, stop is 2 and end
// is 1: the field is "8" and scanPosition becomes 3.
Field plainField(InputLine& line, std::size_t start) {
  const Field typed = line.typed();
  std::size_t stop = start;
  while (stop < typed.size() && typed[stop] != comma) ++stop;
  std::size_t end = stop;
  while (end > start && typed[end - 1] == codes::blank) --end;
  line.scanPosition = stop < typed.size() ? stop + 1 : typed.size();
  return typed.subspan(start, end - start);
}

}  // namespace

std::optional<Field> nextField(InputLine& line) {
  const Field typed = line.typed();
  const std::size_t start = skipBlanks(typed, line.scanPosition);
  if (start == typed.size()) {
    line.scanPosition = start;
    return Field{};
  }
  if (typed[start] == quote) return quotedField(line, start);
  return plainField(line, start);
}

}  // namespace korveld::console

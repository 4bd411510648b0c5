// Feeds arbitrary typed lines through the number syntax and the store into a
// variable. Findings: a crash or sanitizer report, a field read past the
// typed characters, or a plain digit field that is not read as its exact
// integer.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

#include "console/input_line.hpp"
#include "console/line_fields.hpp"
#include "number/number_syntax.hpp"
#include "number/stored_number.hpp"

namespace {

using korveld::console::InputLine;

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "number syntax fuzz: %s\n", what);
  std::abort();
}

// The line as the editor would hold it: control codes are never stored and
// at most 254 characters fit.
InputLine typedLine(const std::uint8_t* data, std::size_t size) {
  InputLine line;
  for (std::size_t i = 0; i < size && line.length < InputLine::capacity; ++i) {
    if (data[i] >= 32) line.characters[line.length++] = data[i];
  }
  return line;
}

// The exact integer of a field of ASCII digits alone below 2^53.
std::optional<std::uint64_t> smallDigitField(std::span<const std::uint8_t> field) {
  constexpr std::uint64_t limit = std::uint64_t{1} << 53;
  if (field.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const std::uint8_t c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - std::uint64_t{'0'});
    if (value >= limit) return std::nullopt;
  }
  return value;
}

void convert(std::span<const std::uint8_t> field) {
  const std::optional<std::uint64_t> integer = smallDigitField(field);
  try {
    const std::optional<korveld::number::Number> value = korveld::number::parseNumber(field);
    if (integer &&
        (!value || value->bits() != std::bit_cast<std::uint64_t>(static_cast<double>(*integer)))) {
      finding("a digit field below 2^53 is not read as its integer");
    }
    if (value) static_cast<void>(korveld::number::StoredNumber::from(*value));
  } catch (const korveld::number::ArithmeticFault&) {
    if (integer) finding("a digit field below 2^53 raised an arithmetic fault");
  }
}

// Every field of the line, not only the first one that an entry uses.
void scanLine(InputLine line) {
  const std::uint8_t* const first = line.characters.data();
  do {
    const auto field = korveld::console::nextField(line);
    if (line.scanPosition > line.length) finding("scanPosition passed the end of the line");
    if (!field) return;
    if (!field->empty() && (field->data() < first || field->data() + field->size() > first + line.length)) {
      finding("a field reaches past the typed characters");
    }
    convert(*field);
  } while (line.scanPosition < line.length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  scanLine(typedLine(data, size));
  return 0;
}

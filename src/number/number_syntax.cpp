#include "number/number_syntax.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "number/arithmetic.hpp"
#include "number/binary_format.hpp"
#include "number/scale_tables.hpp"

namespace korveld::number {
namespace {

using Field = std::span<const std::uint8_t>;

constexpr std::uint8_t blank = ' ';

// Within this file a field's value is its bare bits, and a rejected field a
// NaN that no field converts to.
constexpr std::uint64_t positiveZero = 0;
constexpr std::uint64_t rejected = 0x7FF8000000000001;

constexpr std::int32_t lowestScale = -309;
constexpr std::int32_t highestScale = 308;

// Beyond this an exponent is out of range whatever the mantissa holds, so
// further digits need not be accumulated.
constexpr std::int32_t exponentCeiling = 100000;

// From 2^53 on, the mantissa is cut down to a multiple of 2048, which a
// Number holds exactly up to 2^64.
constexpr std::uint64_t exactIntegerLimit = std::uint64_t{1} << 53;
constexpr std::uint64_t wideMantissaStep = 2048;

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

std::uint8_t lowerCase(std::uint8_t c) {
  return c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c + ('a' - 'A')) : c;
}

// A nonzero integer that a Number holds exactly.
Number exactNumber(bool negative, std::uint64_t integer) {
  const int shift = std::countl_zero(integer);
  return Number::fromBits(encodeExact({negative, -shift, integer << shift}, doubleFormat));
}

// A 16-bit two's complement integer in base 16, 8 or 2, after the "&".
std::uint64_t parseBased(Field field) {
  std::size_t i = 1;
  std::uint32_t base = 8;
  if (i < field.size()) {
    switch (lowerCase(field[i])) {
      case 'h': base = 16; ++i; break;
      case 'o': ++i; break;
      case 'b': base = 2; ++i; break;
      default: break;
    }
  }
  std::uint32_t bits = 0;
  for (; i < field.size(); ++i) {
    const std::uint8_t c = lowerCase(field[i]);
    std::uint32_t digit = base;
    if (isDigit(c)) digit = c - std::uint32_t{'0'};
    else if (c >= 'a' && c <= 'f') digit = c - std::uint32_t{'a'} + 10;
    if (digit >= base) return rejected;
    bits = (bits * base + digit) & 0xFFFF;
  }
  if (bits == 0) return positiveZero;
  return bits < 0x8000 ? exactNumber(false, bits).bits() : exactNumber(true, 0x10000 - bits).bits();
}

std::size_t skipSigns(Field field, std::size_t i, bool& negative) {
  for (; i < field.size(); ++i) {
    if (field[i] == '-') negative = !negative;
    else if (field[i] != blank && field[i] != '+') break;
  }
  return i;
}

struct Mantissa {
  std::uint64_t digits = 0;
  std::int32_t fractionDigits = 0;
  std::size_t end = 0;
  bool tooWide = false;  // the digits would reach 2^64
};

// Nineteen digits always fit in 64 bits; only a twentieth can carry M to 2^64.
constexpr std::size_t digitsThatAlwaysFit = 19;

// Only big-endian machines need it.
[[maybe_unused]] constexpr std::uint64_t byteSwapped(std::uint64_t word) {
  std::uint64_t swapped = 0;
  for (int byte = 0; byte < 8; ++byte, word >>= 8) swapped = swapped << 8 | (word & 0xFF);
  return swapped;
}

// Eight digits at once, read as one little-endian word, so that the long
// mantissas that results often have take a few multiplications, not a loop
// step a digit. The combining step is aqrit's, as fast_float's
// parse_eight_digits_unrolled credits it: the digits joined in pairs, then
// the four pairs by two multiplications whose sum holds the whole value.
bool readEightDigits(const std::uint8_t* text, std::uint64_t& value) {
  std::uint64_t word = 0;
  std::memcpy(&word, text, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = byteSwapped(word);
  const std::uint64_t lowNibbleAbove9 = (word + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0;
  if (((word & 0xF0F0F0F0F0F0F0F0) | (lowNibbleAbove9 >> 4)) != 0x3333333333333333) return false;
  word -= 0x3030303030303030;
  word = word * 10 + (word >> 8);
  value = (((word & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
           (((word >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
          32;
  return true;
}

struct DigitRun {
  std::uint64_t digits;
  std::size_t taken;  // digits read into it so far, the point ignored
  bool tooWide = false;
};

// Reads the run of digits from i on into run, and returns where it ends.
std::size_t readDigits(Field field, std::size_t i, DigitRun& run) {
  constexpr std::uint64_t lastSafe = UINT64_MAX / 10;
  constexpr std::uint64_t lastSafeDigit = UINT64_MAX % 10;
  std::uint64_t eight = 0;
  while (run.taken + 8 <= digitsThatAlwaysFit && i + 8 <= field.size() && readEightDigits(&field[i], eight)) {
    run.digits = run.digits * 100000000 + eight;
    run.taken += 8;
    i += 8;
  }
  for (; i < field.size() && isDigit(field[i]); ++i) {
    const std::uint64_t digit = field[i] - std::uint64_t{'0'};
    if (run.digits >= lastSafe && (run.digits > lastSafe || digit > lastSafeDigit)) {
      run.tooWide = true;
      return i;
    }
    run.digits = run.digits * 10 + digit;
    ++run.taken;
  }
  return i;
}

// The digits before the point, then, if the point is taken, those after it.
Mantissa readMantissa(Field field, std::size_t i) {
  DigitRun run{0, 0};
  i = readDigits(field, i, run);
  if (run.tooWide) return {.tooWide = true};
  if (i == field.size() || field[i] != '.') return {run.digits, 0, i, false};
  // A point followed only by zeros adds nothing and ends the mantissa after
  // those zeros.
  std::size_t next = i + 1;
  while (next < field.size() && field[next] == '0') ++next;
  if (next == field.size() || !isDigit(field[next])) return {run.digits, 0, next, false};
  const std::size_t fractionStart = i + 1;
  i = readDigits(field, fractionStart, run);
  if (run.tooWide) return {.tooWide = true};
  return {run.digits, static_cast<std::int32_t>(i - fractionStart), i, false};
}

struct Exponent {
  std::int32_t value = 0;
  std::size_t end = 0;
};

// The letter must have a character after it, so the look past blanks never
// lands on the field's last character.
Exponent readExponent(Field field, std::size_t end) {
  std::size_t letter = end;
  while (letter + 2 < field.size() && field[letter] == blank) ++letter;
  if (letter + 1 >= field.size() || lowerCase(field[letter]) != 'e') return {0, end};
  bool negative = false;
  std::size_t i = skipSigns(field, letter + 1, negative);
  std::int32_t value = 0;
  for (; i < field.size() && isDigit(field[i]); ++i) {
    if (value < exponentCeiling) value = value * 10 + (field[i] - '0');
  }
  return {negative ? -value : value, i};
}

// The scale tables in the extended format, so that a scaling does not widen
// its factors each time.
template <std::size_t size>
constexpr std::array<Extended, size> widenAll(const std::array<Number, size>& entries) {
  std::array<Extended, size> widened{};
  for (std::size_t i = 0; i < size; ++i) widened[i] = decode(entries[i].bits(), doubleFormat);
  return widened;
}

struct WideScaleTable {
  std::array<Extended, 9> units;
  std::array<Extended, 9> tens;
  std::array<Extended, 3> hundreds;
};

constexpr WideScaleTable widenTable(const ScaleTable& table) {
  return {widenAll(table.units), widenAll(table.tens), widenAll(table.hundreds)};
}

constexpr WideScaleTable positiveWide = widenTable(positiveScales);
constexpr WideScaleTable negativeWide = widenTable(negativeScales);

// Starting from 1, the hundreds, tens and units factors in this order, each
// left out when its digit is 0. A product with 1 is exact, so the first
// factor is taken as it is; until then the product is held as zero, which no
// factor is.
Extended powerOfTen(const WideScaleTable& table, std::uint32_t magnitude) {
  const std::uint32_t hundreds = magnitude / 100;
  const std::uint32_t tens = magnitude / 10 % 10;
  const std::uint32_t units = magnitude % 10;
  Extended power = hundreds != 0 ? table.hundreds[hundreds - 1] : Extended{};
  const auto times = [&power](const Extended& factor) {
    power = power.significand == 0 ? factor : multiplyExtended(power, factor);
  };
  if (tens != 0) times(table.tens[tens - 1]);
  if (units != 0) times(table.units[units - 1]);
  return power;
}

Number scaledValue(bool negative, std::uint64_t digits, std::int32_t scale) {
  if (digits == 0) return Number{};
  const std::uint64_t exact = digits < exactIntegerLimit ? digits : digits & ~(wideMantissaStep - 1);
  if (scale == 0) return exactNumber(negative, exact);
  const WideScaleTable& table = scale > 0 ? positiveWide : negativeWide;
  const Extended power = powerOfTen(table, static_cast<std::uint32_t>(scale > 0 ? scale : -scale));
  const int shift = std::countl_zero(exact);
  Extended value = multiplyExtended(power, Extended{false, -shift, exact << shift});
  value.negative = negative;
  return roundToNumber(value);
}

std::uint64_t parseDecimal(Field field) {
  bool negative = false;
  const Mantissa mantissa = readMantissa(field, skipSigns(field, 0, negative));
  if (mantissa.tooWide) return rejected;
  const Exponent exponent = readExponent(field, mantissa.end);
  const std::int32_t scale = exponent.value - mantissa.fractionDigits;
  if (scale < lowestScale || scale > highestScale) return rejected;
  // The value comes before the end check, so an entry beyond the Number range
  // stops the run even when its field is then rejected or read as +0.
  const Number value = scaledValue(negative, mantissa.digits, scale);
  if (exponent.end == field.size()) return value.bits();
  if (field[exponent.end] == blank) return positiveZero;
  return rejected;
}

std::uint64_t parseNumberBits(Field field) {
  if (field.empty()) return positiveZero;
  if (field[0] == '&') return parseBased(field);
  return parseDecimal(field);
}

}  // namespace

detail::FieldValue detail::parseField(Field field) {
  const std::uint64_t bits = parseNumberBits(field);
  return {bits, bits != rejected};
}

}  // namespace korveld::number

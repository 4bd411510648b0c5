// The conversion of a Number to its display text, in integer arithmetic only,
// so that the text never depends on floating-point settings and raises no
// floating-point fault.
#include "number/number_format.hpp"

#include <cstring>

#include "number/binary_format.hpp"
#include "number/uint128.hpp"

namespace korveld::number {
namespace {

constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

constexpr std::size_t shownDigits = 14;
constexpr int lowestPlainExponent = -14;  // k of 1E-15
constexpr int highestPlainExponent = 13;  // k of 9999999999999

// The magnitude is (mantissa / 2^64) * 2^binaryExponent * 10^decimalExponent,
// less the low bits dropped so far. A normalised mantissa has bit 63 set.
struct Working {
  std::uint64_t mantissa;
  int binaryExponent;
  int decimalExponent;
};

// Digits as characters: G1 to G14 first, then slack so that the layout can
// copy fixed-size blocks from any offset up to 13.
struct Digits {
  std::array<char, 2 * shownDigits> chars;
  int decimalExponent;
};

// Step 1, after the fixed texts of zero, infinities and NaNs: the fixed-point
// significand. Decoded, the value is significand x 2^exponent with the
// significand's top bit at 63, subnormals included; read as a fraction of
// 2^64 it needs 64 more in the exponent.
Working fixedPoint(std::uint64_t bits) {
  const Extended value = decode(bits, doubleFormat);
  return {value.significand, value.exponent + 64, 0};
}

// Step 2: scaling by tens until the power of two is gone. Each pass drops
// the low bits that do not fit, which is why the digits can fall short of the
// exact expansion but never exceed it.
//
// A value of 1 or more only ever needs the division pass and a value below 1
// only the multiplication pass; either leaves the binary exponent from -3 to
// 0, where halvings finish the job.
void scale(Working& w) {
  while (w.binaryExponent > 0) {
    // A normalised mantissa divided by 10 lies from 2^59.6 to below 2^60.7,
    // so normalising takes a shift of 3 or 4.
    const std::uint64_t timesEight = (w.mantissa / 10) << 3;
    const bool normalised = (timesEight & topBit) != 0;
    w.mantissa = normalised ? timesEight : timesEight << 1;
    w.binaryExponent -= normalised ? 3 : 4;
    ++w.decimalExponent;
  }
  while (w.binaryExponent < -3) {
    // The four dropped bits keep the product below 2^64; it lies from
    // 2^62.3 to below 2^63.3, so normalising takes a shift of 0 or 1.
    const std::uint64_t product = (w.mantissa >> 4) * 10;
    const bool normalised = (product & topBit) != 0;
    w.mantissa = normalised ? product : product << 1;
    w.binaryExponent += normalised ? 4 : 3;
    --w.decimalExponent;
  }
  // The halvings, each dropping its low bit, together drop the same bits as
  // one shift.
  w.mantissa >>= -w.binaryExponent;
  w.binaryExponent = 0;
}

std::uint64_t nextDigit(std::uint64_t& fraction) {
  const UInt128 product = static_cast<UInt128>(fraction) * 10;
  fraction = static_cast<std::uint64_t>(product);
  return static_cast<std::uint64_t>(product >> 64);
}

char digitChar(std::uint64_t digit) { return static_cast<char>('0' + digit); }

// Step 3: digits of the fraction mantissa / 2^64, first to last. Only the
// 15th digit decides the rounding, so the 16th to 19th are not generated.
Digits generateDigits(Working w, std::uint64_t& fifteenth) {
  Digits d{};
  std::uint64_t first = nextDigit(w.mantissa);
  if (first == 0) [[unlikely]] {
    // The mantissa is at least 1/16 here, so this happens at most once.
    first = nextDigit(w.mantissa);
    --w.decimalExponent;
  }
  d.chars[0] = digitChar(first);
  for (std::size_t i = 1; i < shownDigits; ++i) d.chars[i] = digitChar(nextDigit(w.mantissa));
  fifteenth = nextDigit(w.mantissa);
  d.decimalExponent = w.decimalExponent;
  return d;
}

// Step 4: rounding half up at the 15th digit, with no rounding to even.
void roundHalfUp(Digits& d, std::uint64_t fifteenth) {
  if (fifteenth < 5) return;
  std::size_t i = shownDigits - 1;
  while (d.chars[i] == '9') {
    d.chars[i] = '0';
    if (i == 0) {
      // The carry reached the cell before the first digit: 0.99...9 became 1.
      d.chars[0] = '1';
      ++d.decimalExponent;
      return;
    }
    --i;
  }
  ++d.chars[i];
}

// Step 5: layout. The fraction never ends in a zero, so only the digits up to
// the last nonzero one are shown.
std::size_t significantDigits(const Digits& d) {
  std::size_t count = shownDigits;
  while (d.chars[count - 1] == '0') --count;
  return count;
}

// Every copy has a fixed size so that it compiles to a few moves. A copy may
// write digits past the end of the text; the buffer, sized for the longest
// text, still holds them.
std::size_t layOutPlain(char* out, const Digits& d, std::size_t count) {
  const int k = d.decimalExponent;
  if (k <= 0) {
    const auto zeros = static_cast<std::size_t>(-k);
    out[0] = '0';
    out[1] = '.';
    std::memset(out + 2, '0', shownDigits);
    std::memcpy(out + 2 + zeros, d.chars.data(), shownDigits);
    return 2 + zeros + count;
  }
  const auto whole = static_cast<std::size_t>(k);
  std::memcpy(out, d.chars.data(), shownDigits);
  if (count <= whole) return whole;
  out[whole] = '.';
  std::memcpy(out + whole + 1, d.chars.data() + whole, shownDigits - 1);
  return count + 1;
}

std::size_t layOutExponent(char* out, const Digits& d, std::size_t count) {
  std::size_t length = 1;
  out[0] = d.chars[0];
  if (count > 1) {
    out[1] = '.';
    std::memcpy(out + 2, d.chars.data() + 1, shownDigits - 1);
    length = count + 1;
  }
  out[length++] = 'E';
  int exponent = d.decimalExponent - 1;
  if (exponent < 0) {
    out[length++] = '-';
    exponent = -exponent;
  }
  const auto magnitude = static_cast<unsigned>(exponent);
  if (magnitude >= 100) out[length++] = digitChar(magnitude / 100);
  if (magnitude >= 10) out[length++] = digitChar(magnitude / 10 % 10);
  out[length++] = digitChar(magnitude % 10);
  return length;
}

NumberText fixedText(std::string_view text) {
  NumberText result;
  std::memcpy(result.chars.data(), text.data(), text.size());
  result.length = static_cast<std::uint8_t>(text.size());
  return result;
}

}  // namespace

NumberText formatNumber(Number value) {
  const std::uint64_t bits = value.bits();
  const bool negative = isNegative(bits, doubleFormat);
  if (isZero(bits, doubleFormat)) return fixedText("0");
  if (isNaN(bits, doubleFormat)) return fixedText("NAN");
  if (isInfinityOrNaN(bits, doubleFormat)) return fixedText(negative ? "-INF" : "INF");

  Working w = fixedPoint(bits);
  scale(w);
  std::uint64_t fifteenth = 0;
  Digits digits = generateDigits(w, fifteenth);
  roundHalfUp(digits, fifteenth);
  const std::size_t count = significantDigits(digits);

  NumberText text;
  char* out = text.chars.data();
  std::size_t length = 0;
  if (negative) out[length++] = '-';
  const int k = digits.decimalExponent;
  const bool plain = k >= lowestPlainExponent && k <= highestPlainExponent;
  length += plain ? layOutPlain(out + length, digits, count) : layOutExponent(out + length, digits, count);
  text.length = static_cast<std::uint8_t>(length);
  return text;
}

}  // namespace korveld::number

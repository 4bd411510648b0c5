// Numbers as they are typed: the console cuts the line into fields, the
// number syntax converts the first, and the store rounds it into a variable.
#include "console/accept_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_fields.hpp"
#include "number/number_syntax.hpp"
#include "number/stored_number.hpp"

namespace korveld::console {
namespace {

using number::ArithmeticFault;
using number::Number;
using number::StoredNumber;

// Builds a line as if it had been typed, with the scan position at its initial value. The text
// must fit the characters array, and its size must fit the eight bits of length.
InputLine lineOf(std::string_view typed) {
  InputLine line;
  std::copy(typed.begin(), typed.end(), line.characters.begin());
  line.length = static_cast<std::uint8_t>(typed.size());
  return line;
}

// A value too large for a variable is converted and then stops the run at the
// store, so that outcome keeps the converted Number as well.
enum class Outcome { redo, value, conversionFault, storeFault };

// What one typed line led to. Values are compared by their bits, so a result one step off or a
// negative zero counts as different; for redo and conversionFault the bits stay 0.
struct Entered {
  Outcome outcome = Outcome::redo;
  std::uint64_t bits = 0;

  friend bool operator==(const Entered&, const Entered&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Entered& entered) {
    // The two outcomes without a number return at once; storeFault writes its prefix and then
    // shares the number output below with value.
    switch (entered.outcome) {
      case Outcome::redo: return out << "redo";
      case Outcome::conversionFault: return out << "floating-point error in the conversion";
      case Outcome::storeFault: out << "floating-point error in the store of "; break;
      case Outcome::value: break;
    }
    // The longest text takes 16 hex digits, a blank, two brackets and up to 24 characters of
    // %.17g, 43 in all plus the terminator.
    char text[48];
    std::snprintf(text, sizeof text, "%016llX (%.17g)", static_cast<unsigned long long>(entered.bits),
                  std::bit_cast<double>(entered.bits));
    return out << text;
  }
};

const Entered redo{Outcome::redo};
const Entered conversionFault{Outcome::conversionFault};

Entered bitsOf(std::uint64_t bits) { return {Outcome::value, bits}; }
// Takes an Entered so that valueOf, nearest and bitsOf can supply the number, and keeps just its
// bits.
Entered storeFaultAfter(Entered converted) { return {Outcome::storeFault, converted.bits}; }
Entered valueOf(double value) { return bitsOf(std::bit_cast<std::uint64_t>(value)); }
// glibc's strtod rounds correctly, so it gives the Number nearest to a decimal.
Entered nearest(const char* decimal) { return valueOf(std::strtod(decimal, nullptr)); }

// The line as inputNumber accepts it, with a store that keeps the converted
// Number before it rounds it into a variable.
Entered enter(std::string_view typed) {
  InputLine line = lineOf(typed);
  std::optional<Number> converted;
  const auto store = [&converted](Number value) {
    // Kept before the rounding, which may throw: the handler below tells a store fault from a
    // conversion fault by whether converted holds a value.
    converted = value;
    static_cast<void>(StoredNumber::from(value));
  };
  try {
    // A redo can follow a completed store, as with "8,9", and the converted number is then
    // ignored.
    if (!acceptLine(line, store)) return redo;
  } catch (const ArithmeticFault&) {
    return converted ? storeFaultAfter(bitsOf(converted->bits())) : conversionFault;
  }
  // Relies on acceptLine having called store before it returns true.
  return bitsOf(converted->bits());
}

// Several ways of typing that must all lead to the same outcome.
struct Row {
  std::vector<std::string_view> entries;
  Entered expected;
};

void expectEntries(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    for (const std::string_view entry : row.entries) {
      EXPECT_EQ(enter(entry), row.expected) << "typed: [" << entry << "]";
    }
  }
}

TEST(NumberEntry, EntriesOfTheEntryTable) {
  // Blanks around a field are cut off, so "8 " is 8, but a blank kept inside it changes the
  // result: "8 OHMS" and a quoted "8 " give 0. One comma may end the line; anything behind it,
  // even a blank as in "8, ", asks for a redo. The conversion is not always the nearest one: 8.2
  // comes out one bit pattern higher, which is why some results are given as bits.
  expectEntries({
      {{"8", " 8", "8 ", "+8", "--8", "8.", "8,", "8 ,"}, valueOf(8)},
      {{"-8", "- 8", "+-8"}, valueOf(-8)},
      {{".5"}, valueOf(0.5)},
      {{"-.5"}, valueOf(-0.5)},
      {{"1e2", "1E+2", "1 e2", "1e 2"}, valueOf(100)},
      {{"1E-2"}, nearest("0.01")},
      {{"1e+"}, valueOf(1)},
      {{"1e", "1d2", "8ohms"}, redo},
      {{"8 OHMS", "1 2"}, valueOf(0)},
      {{"8,9", "8, ", ",8"}, redo},
      {{",", "", "   "}, valueOf(0)},
      {{"abc", "5-", "8!", "5.00x"}, redo},
      {{"-", "+", ".", "-0", "0e5"}, valueOf(0)},
      {{"1.5.5", "1.5.", "1e2.5"}, redo},
      {{"1e308", "0.1e309"}, storeFaultAfter(nearest("1e308"))},
      {{"1e309", "1e-310", "0.0e999"}, redo},
      {{"2e308", "10e308"}, conversionFault},
      {{"1e-309"}, nearest("1e-309")},
      {{"0.10875"}, bitsOf(0x3FBBD70A3D70A3D8)},
      {{"8.2"}, bitsOf(std::bit_cast<std::uint64_t>(8.2) + 1)},
      {{"4.7"}, nearest("4.7")},
      {{"0.87"}, nearest("0.87")},
      {{"2.54"}, nearest("2.54")},
      {{"12345678901234567"}, valueOf(12345678901233664.0)},
      {{"3.14159265358979323846"}, redo},
      {{"&H1F", "&h1f"}, valueOf(31)},
      {{"&HFFFF"}, valueOf(-1)},
      {{"&H10000", "&H"}, valueOf(0)},
      {{"&O17", "&17"}, valueOf(15)},
      {{"&B101"}, valueOf(5)},
      {{"&HG", "&H 1F", "&O8", "-&H1F"}, redo},
      {{"\"8\"", "\"8\"   "}, valueOf(8)},
      {{"\"8 \""}, valueOf(0)},
      {{"\"8\" x", "\"8\",9"}, redo},
      {{"4E38,5"}, storeFaultAfter(nearest("4e38"))},
  });
}

TEST(NumberEntry, ExponentLetterNeedsACharacterAfterIt) {
  // The quoted "1e " keeps its blank, which is enough of a character after the e; unquoted, the
  // blank is trimmed and the line is refused. Signs in the exponent multiply up, so "1e--2" is
  // 100.
  expectEntries({
      {{"\"1e \"", "1e-"}, valueOf(1)},
      {{"1e "}, redo},
      {{"1 e", "\"1E2 \"", "e5"}, valueOf(0)},
      {{"1E2 ", "1e--2", "1e-+-2", "1.e2", "1.00e2"}, valueOf(100)},
      {{"1e - 2"}, nearest("0.01")},
      {{"1.0e", "1E2x"}, redo},
  });
}

TEST(NumberEntry, QuotedFields) {
  // A missing closing quote is accepted and the field runs to the end of the line. A comma between
  // quotes belongs to the field, so "8,9" is one field that is no number. After the closing quote
  // just blanks and a comma may follow, and a quote later in an unquoted field is an ordinary
  // character.
  expectEntries({
      {{"\"8", "  \"8\" ,"}, valueOf(8)},
      {{"\" -8\"", "\"-8"}, valueOf(-8)},
      {{"\"\"", "\"\","}, valueOf(0)},
      {{"\"8,9\"", "8\"", "\"8\"\"9\"", "\"&H1F \""}, redo},
  });
}

TEST(NumberEntry, MantissaWidth) {
  // The digits are gathered as a whole number that must stay below 2^64. From 2^53 on its low 11
  // bits are dropped: 9007199254743039 is 2^53 + 2047 and falls to 2^53, while one more gives 2^53
  // + 2048 and is kept. Leading zeros and trailing zeros of the fraction do not use up this width.
  expectEntries({
      {{"9007199254740991"}, valueOf(9007199254740991.0)},
      {{"9007199254740992", "9007199254743039"}, valueOf(9007199254740992.0)},
      {{"9007199254743040"}, valueOf(9007199254743040.0)},
      {{"12345678901234567890"}, valueOf(12345678901234567168.0)},
      {{"9223372036854775808"}, valueOf(9223372036854775808.0)},
      {{"-9223372036854775808"}, valueOf(-9223372036854775808.0)},
      {{"18446744073709551615"}, valueOf(18446744073709549568.0)},
      {{"18446744073709551616", "99999999999999999999"}, redo},
      {{"000000000000000000000000000000000000001", "1.000000000000000000000000000000000"}, valueOf(1)},
  });
}

TEST(NumberEntry, ScaleRange) {
  // The limit applies to the exponent less the decimals, from -309 to 308, not to the value.
  // 0.0001e312 has 312 - 4 = 308 and converts, but 10e-310 is refused although it equals 1e-309.
  // "2e308x" shows that the overflow strikes before the characters behind the number are judged.
  expectEntries({
      {{"0.0001e312"}, storeFaultAfter(nearest("1e308"))},
      {{"0.1e-308", "1.0e-309"}, nearest("1e-309")},
      {{"10e-310", "1e99999999999999999999", "1e-99999999999999999999"}, redo},
      {{"-2e308", "2e308 OHMS", "2e308x"}, conversionFault},
  });
}

// The products of the table entries are rounded in the order hundreds, tens,
// units; the other order gives the next Number up for 7e157 and the one
// nearest to the decimal for 47e-214.
TEST(NumberEntry, ScalingMultipliesHundredsThenTensThenUnits) {
  // For 7e157 the factors are 1e100, 1e50 and 1e7 in that order. The result is far too large for a
  // variable, so its bits are seen through the store fault.
  expectEntries({
      {{"7e157"}, storeFaultAfter(nearest("7e157"))},
      {{"47e-214"}, bitsOf(0x13D950E43363C46D)},
  });
}

// The largest subnormal Number an entry can give, and the first normal one.
TEST(NumberEntry, SubnormalEdge) {
  // The exponent bits are zero in the first result and one in the second.
  expectEntries({
      {{"22e-309"}, bitsOf(0x000FD1D7D505CD02)},
      {{"23e-309"}, bitsOf(0x001089ED476ECAB1)},
  });
}

TEST(NumberEntry, AmpersandForms) {
  // The low 16 bits are kept and read as a signed number: &H8000 is -32768, and &HFFFFF loses its
  // top digit and gives -1. Without a letter the digits are octal, so &1234567 is 342391, less 5
  // times 65536, which leaves 14711. No sign may stand before the ampersand.
  expectEntries({
      {{"&", "&b", "&o"}, valueOf(0)},
      {{"&H7FFF"}, valueOf(32767)},
      {{"&H8000"}, valueOf(-32768)},
      {{"&O177777", "&B11111111111111111", "&HFFFFF"}, valueOf(-1)},
      {{"&1234567"}, valueOf(14711)},
      {{"&HfF"}, valueOf(255)},
      {{"&H1F "}, valueOf(31)},
      {{"&B2", "&9", "&H1F.", "+&H1F"}, redo},
  });
}

// One call of nextField from a given position. When found is false, the last two members are not
// compared.
struct FieldCase {
  std::string_view typed;
  std::size_t startAt;
  bool found;
  std::string_view field;
  std::size_t scanPositionAfter;
};

TEST(NumberEntry, FieldBoundsAndScanPosition) {
  // The position ends up behind the comma that closed the field, or at the end of the line. In "
  // 8  ,9" the comma is at 5, so the next scan starts at 6. The last three cases walk one line
  // field by field; starting at its end still gives an empty field, not a failure.
  const std::vector<FieldCase> cases = {
      {"8,9", 0, true, "8", 2},
      {"  8  ,9", 0, true, "8", 6},
      {"8 OHMS", 0, true, "8 OHMS", 6},
      {"   ", 0, true, "", 3},
      {" ,8", 0, true, "", 2},
      {"\"a, b\" , c", 0, true, "a, b", 8},
      {"\"ab", 0, true, "ab", 3},
      {"\"8\"  ", 0, true, "8", 5},
      {"\"8\" x", 0, false, "", 0},
      {"1, \"2\" ,3 ,", 2, true, "2", 8},
      {"1, \"2\" ,3 ,", 8, true, "3", 11},
      {"1, \"2\" ,3 ,", 11, true, "", 11},
  };
  for (const FieldCase& c : cases) {
    InputLine line = lineOf(c.typed);
    line.scanPosition = c.startAt;
    const auto field = nextField(line);
    const std::string where = "line [" + std::string(c.typed) + "] from " + std::to_string(c.startAt);
    // Stops the test on a mismatch, since the checks below dereference field.
    ASSERT_EQ(field.has_value(), c.found) << where;
    if (!c.found) continue;
    EXPECT_EQ(std::string(field->begin(), field->end()), c.field) << where;
    EXPECT_EQ(line.scanPosition, c.scanPositionAfter) << where;
  }
}

}  // namespace
}  // namespace korveld::console

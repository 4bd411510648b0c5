#include "number/number_format.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korveld::number {
namespace {

std::string textOf(Number value) { return std::string(formatNumber(value).view()); }
std::string textOf(double value) { return textOf(Number::fromDouble(value)); }
// A designer variable as it reaches the display: a single widened exactly.
std::string textOfStored(float value) { return textOf(static_cast<double>(value)); }

struct Example {
  double value;
  const char* text;
};

TEST(FormatNumber, WorkedExamples) {
  const Example examples[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {100.0, "100"},
      {1234567.0, "1234567"},
      {-2.5, "-2.5"},
      {0.5, "0.5"},
      {1.0 / 3.0, "0.33333333333333"},
      {2.0 / 3.0, "0.66666666666667"},
      {8 * 0.10875, "0.87"},
      {8 * 8.1955, "65.564"},
      {4 * 0.1586, "0.6344"},
      {16 * 1.2849, "20.5584"},
      {0.001, "0.001"},
      {0.0001, "0.0001"},
      {1E-10, "0.0000000001"},
      {1E-15, "0.000000000000001"},
      {9.99999999999999E-16, "0.000000000000001"},
      {9.99E-16, "9.99E-16"},
      {1E-16, "1E-16"},
      {1.5E-20, "1.5E-20"},
      {-1.2345678901234E-15, "-0.0000000000000012345678901234"},
      {1E12, "1000000000000"},
      {9999999999999.0, "9999999999999"},
      {9999999999999.5, "9999999999999.5"},
      {9999999999999.99, "1E13"},
      {1E13, "1E13"},
      {1E15, "1E15"},
      {1E16, "1E16"},
      {1E17, "1E17"},
      {1234567890123.449951171875, "1234567890123.4"},
      {123456789012345678.0, "1.2345678901235E17"},
      {-1.5E300, "-1.5E300"},
      {std::numeric_limits<double>::max(), "1.7976931348623E308"},
      {std::numeric_limits<double>::min(), "2.2250738585072E-308"},
  };
  for (const Example& example : examples) EXPECT_EQ(textOf(example.value), example.text) << example.value;
}

struct StoredExample {
  float value;
  const char* text;
};

TEST(FormatNumber, WidenedStoredNumbersShowTheirSinglePrecisionError) {
  const StoredExample examples[] = {
      {0.87000000476837158203125f, "0.87000000476837"},  // 8 x 0.10875 stored
      {65.56400299072265625f, "65.564002990723"},
      {0.63440001010894775390625f, "0.63440001010895"},
      {20.558399200439453125f, "20.558399200439"},
      {0.3333333432674407958984375f, "0.33333334326744"},
      {0.666666686534881591796875f, "0.66666668653488"},
      {0.100000001490116119384765625f, "0.10000000149012"},
      {0.001000000047497451305389404296875f, "0.0010000000474975"},
      {0.000000000100000001335143196001808973960578441619873046875f, "0.00000000010000000133514"},
      {999999986991104.0f, "9.999999869911E14"},
      {10000000272564224.0f, "1.0000000272564E16"},
      {99999998430674944.0f, "9.9999998430675E16"},
      {100.0f, "100"},
      {1234567.0f, "1234567"},
      {-2.5f, "-2.5"},
      {std::numeric_limits<float>::denorm_min(), "1.4012984643248E-45"},
      {std::numeric_limits<float>::max(), "3.4028234663853E38"},
  };
  for (const StoredExample& example : examples) EXPECT_EQ(textOfStored(example.value), example.text) << example.value;
}

TEST(FormatNumber, RoundingDecidesDigitsAndNotation) {
  const Example examples[] = {
      // A carry through all 14 digits raises the power of ten.
      {0.999999999999999, "1"},
      {99.99999999999999, "100"},
      {0.0999999999999999, "0.1"},
      {1.999999999999999, "2"},
      {0.1239999999999999, "0.124"},
      {-9.999999999999999E22, "-1E23"},
      // Just short of a carry the notation stays as it was.
      {9999999999999.94, "9999999999999.9"},
      {9.99999999999994E-16, "9.9999999999999E-16"},
      // The 15th digit alone decides, half up: an exact tie whose 14th digit
      // is even rounds up, not to even.
      {0.0100250244140625, "0.010025024414063"},
      // ...and the digits after it never lift it: a 15th digit of 4 followed
      // by a 9 rounds down.
      {0.1000000000000049, "0.1"},
  };
  for (const Example& example : examples) EXPECT_EQ(textOf(example.value), example.text) << example.value;
}

// Just above a halfway point the bits dropped by the scaling decide: where
// they outweigh the excess the last digit stays one below the exact rounding.
// The loss grows with the number of passes, so both ends of the range count.
TEST(FormatNumber, TruncationOfTheScalingDecidesNearHalfway) {
  const Example examples[] = {
      // Lowered: the exact expansion, rounded half up, would end in 8, 1, 2, 3, 4.
      {12786.7412109375, "12786.741210937"},  // an exact tie
      {100000000000005.0, "1E14"},            // an exact tie
      {9.08699005572615E307, "9.0869900557261E307"},
      {9.479513660496251E-307, "9.4795136604962E-307"},
      {62048.0639478835, "62048.063947883"},
      // Rounded up: the excess over the halfway point outweighs the loss.
      {1.0435876261009501E307, "1.043587626101E307"},
      {1.1142766280526502E-307, "1.1142766280527E-307"},
      {11067.7389607195, "11067.73896072"},
      {0.00818389044653005, "0.0081838904465301"},
  };
  for (const Example& example : examples) EXPECT_EQ(textOf(example.value), example.text) << example.value;
}

TEST(FormatNumber, LongestTextFillsTheWholeBuffer) {
  const std::string text = textOf(-1.2345678901234E-15);
  EXPECT_EQ(text.size(), NumberText::longest);
  EXPECT_EQ(text, "-0.0000000000000012345678901234");
  EXPECT_EQ(textOf(-9.9999999999999E-15).size(), NumberText::longest);
}

TEST(FormatNumber, ValuesTheDesignerNeverProducesHaveFixedTexts) {
  const struct {
    std::uint64_t bits;
    const char* text;
  } examples[] = {
      {0x0000000000000001, "4.9406564584125E-324"},   // smallest subnormal
      {0x8000000000000003, "-1.4821969375237E-323"},  // 3 x the smallest, negative
      {0x000FFFFFFFFFFFFF, "2.2250738585072E-308"},   // largest subnormal
      {0x0008000000000000, "1.1125369292536E-308"},   // half the smallest normal
      {0x7FF0000000000000, "INF"},
      {0xFFF0000000000000, "-INF"},
      {0x7FF8000000000000, "NAN"},
      {0xFFF8000000000000, "NAN"},
      {0x7FF0000000000001, "NAN"},  // signalling, smallest payload
  };
  for (const auto& example : examples) EXPECT_EQ(textOf(Number::fromBits(example.bits)), example.text) << example.bits;
}

// The exact decimal side of the property test: a non-negative integer with
// enough room for m x 2^e x 5^n at every exponent a Number can have.
class BigInt {
 public:
  explicit BigInt(std::uint64_t value) : limbs_{value}, size_(value != 0 ? 1 : 0) {}

  BigInt& multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const Wide product = static_cast<Wide>(limbs_[i]) * factor + carry;
      limbs_[i] = static_cast<std::uint64_t>(product);
      carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0) push(carry);
    return *this;
  }

  BigInt& shiftLeft(int bits) {
    const auto whole = static_cast<std::size_t>(bits / 64);
    const int part = bits % 64;
    if (size_ == 0) return *this;
    if (size_ + whole + 1 > limbs) throw std::length_error("BigInt too small");
    for (std::size_t i = size_; i-- > 0;) limbs_[i + whole] = limbs_[i];
    for (std::size_t i = 0; i < whole; ++i) limbs_[i] = 0;
    size_ += whole;
    if (part != 0) {
      std::uint64_t carry = 0;
      for (std::size_t i = whole; i < size_; ++i) {
        const std::uint64_t next = limbs_[i] >> (64 - part);
        limbs_[i] = (limbs_[i] << part) | carry;
        carry = next;
      }
      if (carry != 0) push(carry);
    }
    return *this;
  }

  friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
    if (a.size_ != b.size_) return a.size_ <=> b.size_;
    for (std::size_t i = a.size_; i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
  }

 private:
  __extension__ typedef unsigned __int128 Wide;
  static constexpr std::size_t limbs = 24;

  void push(std::uint64_t limb) {
    if (size_ == limbs) throw std::length_error("BigInt too small");
    limbs_[size_++] = limb;
  }

  std::array<std::uint64_t, limbs> limbs_{};
  std::size_t size_;
};

// A positive finite Number as m x 2^e exactly.
struct Exact {
  std::uint64_t m;
  int e;
};

Exact exactOf(std::uint64_t bits) {
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// 5^n times factor, from a table built once.
BigInt fivePowerTimes(int n, std::uint64_t factor) {
  static const std::vector<BigInt> powers = [] {
    std::vector<BigInt> table{BigInt(1)};
    for (int i = 1; i <= 400; ++i) table.push_back(BigInt(table.back()).multiply(5));
    return table;
  }();
  return BigInt(powers.at(static_cast<std::size_t>(n))).multiply(factor);
}

// Compares twice the exact value with x times 10^q.
std::strong_ordering compareTwice(Exact v, std::uint64_t x, int q) {
  int twosLeft = v.e + 1;
  int twosRight = q;
  int fivesLeft = 0;
  int fivesRight = q;
  if (q < 0) {
    fivesLeft = -q;
    fivesRight = 0;
    twosLeft -= q;
    twosRight = 0;
  }
  const int common = std::min(twosLeft, twosRight);
  BigInt left = fivePowerTimes(fivesLeft, v.m);
  BigInt right = fivePowerTimes(fivesRight, x);
  left.shiftLeft(twosLeft - common);
  right.shiftLeft(twosRight - common);
  return left <=> right;
}

// A shown text read back as G x 10^q with G of exactly 14 digits, checking
// the layout rules on the way.
struct Shown {
  std::uint64_t g = 0;
  int q = 0;
};

constexpr std::uint64_t lowest14 = 10'000'000'000'000;
constexpr std::uint64_t above14 = 100'000'000'000'000;

::testing::AssertionResult readShown(std::string_view text, Shown& shown) {
  std::string_view body = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
  int exponent = 0;
  const std::size_t e = body.find('E');
  const bool exponentForm = e != std::string_view::npos;
  if (exponentForm) {
    const std::string_view written = body.substr(e + 1);
    const std::string_view magnitude = written.substr(written.starts_with('-') ? 1 : 0);
    const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), exponent);
    if (error != std::errc{} || end != written.data() + written.size() || magnitude.empty() ||
        magnitude.front() == '0') {
      return ::testing::AssertionFailure() << "bad exponent";
    }
    body = body.substr(0, e);
  }
  const std::size_t point = body.find('.');
  const bool hasPoint = point != std::string_view::npos;
  if (hasPoint && (body.ends_with('0') || body.ends_with('.'))) {
    return ::testing::AssertionFailure() << "trailing zero or point";
  }
  if (exponentForm && (body.size() > 1) != (point == 1)) return ::testing::AssertionFailure() << "bad mantissa";

  // The value is the digits as an integer times 10^(exponent - fraction digits).
  std::string digits(body);
  if (hasPoint) digits.erase(point, 1);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return ::testing::AssertionFailure() << "bad character";
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return ::testing::AssertionFailure() << "no nonzero digit";
  const std::string significant = digits.substr(first);
  if (significant.size() > 14) return ::testing::AssertionFailure() << "more than 14 digits";
  const auto fractionDigits = static_cast<int>(hasPoint ? body.size() - point - 1 : 0);
  const auto padding = static_cast<int>(14 - significant.size());
  shown.g = std::stoull(significant + std::string(static_cast<std::size_t>(padding), '0'));
  shown.q = exponent - fractionDigits - padding;

  const int k = shown.q + 14;
  if (exponentForm == (k >= -14 && k <= 13)) return ::testing::AssertionFailure() << "wrong notation for k " << k;
  if (!exponentForm && (k <= 0) != body.starts_with("0.")) return ::testing::AssertionFailure() << "bad whole part";
  return ::testing::AssertionSuccess();
}

// The shown digits are the exact value rounded half up to 14 digits, or one
// unit lower when the truncation of the scaling pulled the 15th digit under 5.
// That truncation loses at most about a twentieth of a unit, so a lowered result
// is only ever seen just above a halfway point.
void checkProperty(std::uint64_t bits) {
  const std::string text = textOf(Number::fromBits(bits));
  Shown shown;
  ASSERT_TRUE(readShown(text, shown)) << text << " for bits " << bits;
  ASSERT_GE(shown.g, lowest14);
  ASSERT_LT(shown.g, above14);
  ASSERT_EQ(text.front() == '-', (bits >> 63) != 0) << text;

  const Exact v = exactOf(bits & ~(std::uint64_t{1} << 63));
  const auto [g, q] = shown;
  const bool lowestOfDecade = g == lowest14;
  ASSERT_TRUE((lowestOfDecade ? compareTwice(v, 20 * g - 1, q - 1) : compareTwice(v, 2 * g - 1, q)) >= 0)
      << text << " is above the exact value for bits " << bits;
  if (compareTwice(v, 2 * g + 1, q) >= 0) {
    ASSERT_TRUE(compareTwice(v, 20 * g + 12, q - 1) < 0) << text << " is too far below the exact value for bits " << bits;
  }

  double parsed = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  ASSERT_EQ(result.ec, std::errc{}) << text;
  const long double value = std::bit_cast<double>(bits);
  const long double unit = std::abs(static_cast<long double>(parsed)) / static_cast<long double>(g);
  ASSERT_LE(std::abs(static_cast<long double>(parsed) - value), unit) << text << " for bits " << bits;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr long draws = 1'000'000;
#else
constexpr long draws = 3'000'000;
#endif

TEST(FormatNumberProperty, RandomNumbersAcrossTheWholeRange) {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<std::uint64_t> biased(0, 2046);  // 0: subnormal
  for (long i = 0; i < draws; ++i) {
    const std::uint64_t draw = random();
    std::uint64_t fraction = draw & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t exponent = biased(random);
    if (exponent == 0 && fraction == 0) fraction = 1;
    checkProperty((draw & (std::uint64_t{1} << 63)) | exponent << 52 | fraction);
    if (HasFatalFailure()) return;
  }
}

TEST(FormatNumberProperty, RandomWidenedStoredNumbers) {
  std::mt19937 random(19880101);
  for (long i = 0; i < draws / 3; ++i) {
    const auto single = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (!std::isfinite(single) || single == 0) continue;
    checkProperty(std::bit_cast<std::uint64_t>(static_cast<double>(single)));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace korveld::number

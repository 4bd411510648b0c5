#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "designer/design_tables.hpp"

namespace korveld::designer {
namespace {

// The five attenuations of the menus, in the order of their codes.
constexpr std::array<double, 5> decibels = {1.0, 1.5, 2.0, 4.0, 5.0};

// The Number nearest to value rounded to five significant digits, as the
// tables write their factors.
Number fiveDigits(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.4e", value);
  return Number::fromDouble(std::strtod(text.data(), nullptr));
}

struct Definition {
  const char* name;
  const PadTables& tables;
  std::function<double(double)> series;  // of K = 10^(-dB/20)
  std::function<double(double)> shunt;
};

TEST(DesignTablesTest, EveryFactorIsItsDefinitionToFiveDigits) {
  const Definition definitions[] = {
      {"L network", lNetworkTables, [](double k) { return 1 - k; }, [](double k) { return k / (1 - k); }},
      {"T network", tNetworkTables, [](double k) { return (1 - k) / (1 + k); },
       [](double k) { return 2 * k / (1 - k * k); }},
  };
  for (const Definition& pad : definitions) {
    for (std::size_t row = 0; row < decibels.size(); ++row) {
      SCOPED_TRACE(::testing::Message() << pad.name << ", " << decibels[row] << " dB");
      const double k = std::pow(10.0, -decibels[row] / 20);
      EXPECT_EQ(pad.tables.series[row].code, Number::fromDouble(static_cast<double>(row + 1)));
      EXPECT_EQ(pad.tables.series[row].seriesFactor, fiveDigits(pad.series(k)));
      EXPECT_EQ(pad.tables.shunt[row].shuntFactor, fiveDigits(pad.shunt(k)));
    }
  }
}

// A shunt lookup only ever matches when a key is exactly the series factor as
// a variable holds it.
TEST(DesignTablesTest, ShuntKeysAreTheSeriesFactorsInSinglePrecision) {
  for (const PadTables* tables : {&lNetworkTables, &tNetworkTables}) {
    for (std::size_t row = 0; row < 5; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(StoredNumber::from(tables->series[row].seriesFactor), tables->shunt[row].key);
    }
  }
}

}  // namespace
}  // namespace korveld::designer

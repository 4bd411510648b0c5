#include <gtest/gtest.h>

#include "designer/design_tables.hpp"

namespace korveld::designer {
namespace {

// A shunt lookup only ever matches when a key is exactly the series factor as
// a variable holds it.
TEST(DesignTablesTest, ShuntKeysAreTheSeriesFactorsInSinglePrecision) {
  for (const PadTables* tables : {&lNetworkTables, &tNetworkTables}) {
    for (std::size_t row = 0; row < 5; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(StoredNumber::from(tables->series[row].seriesFactor), tables->shunt[row].key);
      EXPECT_EQ(tables->series[row].code, Number::fromDouble(static_cast<double>(row + 1)));
    }
  }
}

TEST(DesignTablesTest, KeyBits) {
  EXPECT_EQ(StoredNumber::from(Number::fromDouble(0.10875)).bits(), 0x3DDEB852U);
  EXPECT_EQ(StoredNumber::from(Number::fromDouble(0.43766)).bits(), 0x3EE014F9U);
  EXPECT_EQ(StoredNumber::from(Number::fromDouble(0.057501)).bits(), 0x3D6B862BU);
  EXPECT_EQ(StoredNumber::from(Number::fromDouble(0.28013)).bits(), 0x3E8F6D33U);
}

}  // namespace
}  // namespace korveld::designer

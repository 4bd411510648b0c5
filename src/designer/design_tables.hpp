// The factor tables of the two pad designs. Each series factor is the impedance
// multiplier of resistor one; the shunt table is keyed by the series factor as
// a variable holds it (single precision, so the key bits are given) and gives
// the multiplier of resistor two.
#pragma once

#include <array>
#include <cstdint>

#include "number/arithmetic.hpp"
#include "number/stored_number.hpp"

namespace korveld::designer {

using number::Number;
using number::StoredNumber;

struct SeriesRow {
  Number code;
  Number seriesFactor;
};

struct ShuntRow {
  StoredNumber key;
  Number shuntFactor;
};

struct PadTables {
  std::array<SeriesRow, 5> series;
  std::array<ShuntRow, 5> shunt;
};

// Series arm 1 - K and shunt K / (1 - K), with K = 10^(-dB/20), to five digits.
inline constexpr PadTables lNetworkTables{{{
                                              {Number::fromDouble(1), Number::fromDouble(0.10875)},
                                              {Number::fromDouble(2), Number::fromDouble(0.1586)},
                                              {Number::fromDouble(3), Number::fromDouble(0.20567)},
                                              {Number::fromDouble(4), Number::fromDouble(0.36904)},
                                              {Number::fromDouble(5), Number::fromDouble(0.43766)},
                                          }},
                                          {{
                                              {StoredNumber::fromBits(0x3DDEB852), Number::fromDouble(8.1955)},
                                              {StoredNumber::fromBits(0x3E22680A), Number::fromDouble(5.305)},
                                              {StoredNumber::fromBits(0x3E529B28), Number::fromDouble(3.8621)},
                                              {StoredNumber::fromBits(0x3EBCF2D0), Number::fromDouble(1.7097)},
                                              {StoredNumber::fromBits(0x3EE014F9), Number::fromDouble(1.2849)},
                                          }}};

// Series arms (1 - K) / (1 + K) and shunt 2K / (1 - K^2), to five digits.
inline constexpr PadTables tNetworkTables{{{
                                              {Number::fromDouble(1), Number::fromDouble(0.057501)},
                                              {Number::fromDouble(2), Number::fromDouble(0.086133)},
                                              {Number::fromDouble(3), Number::fromDouble(0.11462)},
                                              {Number::fromDouble(4), Number::fromDouble(0.22627)},
                                              {Number::fromDouble(5), Number::fromDouble(0.28013)},
                                          }},
                                          {{
                                              {StoredNumber::fromBits(0x3D6B862B), Number::fromDouble(8.6667)},
                                              {StoredNumber::fromBits(0x3DB06680), Number::fromDouble(5.7619)},
                                              {StoredNumber::fromBits(0x3DEABDE4), Number::fromDouble(4.3048)},
                                              {StoredNumber::fromBits(0x3E67B353), Number::fromDouble(2.0966)},
                                              {StoredNumber::fromBits(0x3E8F6D33), Number::fromDouble(1.6448)},
                                          }}};

}  // namespace korveld::designer

// The powers of ten that scale an entry's integer mantissa. Each entry is the
// Number nearest to its power; of the positive ones only 10^1 to 10^9, 10^10
// and 10^20 are exact, and the rounded entry, not the exact power, is what
// the scaling multiplies by.
#pragma once

#include <array>

#include "number/number.hpp"

namespace korveld::number {

// Entry i belongs to digit i + 1; digit 0 has no entry, because powerOfTen leaves that factor out.
// A scale of 123 thus takes hundreds[0], tens[1] and units[2], multiplied in that order. No entry
// may be zero: powerOfTen reads a zero significand as no factor taken yet, so the next factor
// would replace the product.
struct ScaleTable {
  std::array<Number, 9> units;     // 10^±1 .. 10^±9
  std::array<Number, 9> tens;      // 10^±10 .. 10^±90
  // Three are enough, since parseDecimal rejects scales outside -309 to 308 before the lookup.
  std::array<Number, 3> hundreds;  // 10^±100 .. 10^±300
};

// Bit patterns spare any conversion of decimal literals. The entries must stay constant
// expressions, as number_syntax.cpp widens both tables at compile time.
inline constexpr ScaleTable positiveScales{
    .units = {Number::fromBits(0x4024000000000000), Number::fromBits(0x4059000000000000),
              Number::fromBits(0x408F400000000000), Number::fromBits(0x40C3880000000000),
              Number::fromBits(0x40F86A0000000000), Number::fromBits(0x412E848000000000),
              Number::fromBits(0x416312D000000000), Number::fromBits(0x4197D78400000000),
              Number::fromBits(0x41CDCD6500000000)},
    .tens = {Number::fromBits(0x4202A05F20000000), Number::fromBits(0x4415AF1D78B58C40),
             Number::fromBits(0x46293E5939A08CEA), Number::fromBits(0x483D6329F1C35CA5),
             Number::fromBits(0x4A511B0EC57E649A), Number::fromBits(0x4C63E9E4E4C2F344),
             Number::fromBits(0x4E772EBAD6DDC73D), Number::fromBits(0x508AFCEF51F0FB5F),
             Number::fromBits(0x529F6B0F092959C7)},
    .hundreds = {Number::fromBits(0x54B249AD2594C37D), Number::fromBits(0x6974E718D7D7625A),
                 Number::fromBits(0x7E37E43C8800759C)},
};

// None of these is exact, as no negative power of ten has a finite binary expansion. The field
// "2.5" becomes 25 with scale -1 and is multiplied by units[0], slightly more than 0.1, not
// divided by 10.
inline constexpr ScaleTable negativeScales{
    .units = {Number::fromBits(0x3FB999999999999A), Number::fromBits(0x3F847AE147AE147B),
              Number::fromBits(0x3F50624DD2F1A9FC), Number::fromBits(0x3F1A36E2EB1C432D),
              Number::fromBits(0x3EE4F8B588E368F1), Number::fromBits(0x3EB0C6F7A0B5ED8D),
              Number::fromBits(0x3E7AD7F29ABCAF48), Number::fromBits(0x3E45798EE2308C3A),
              Number::fromBits(0x3E112E0BE826D695)},
    .tens = {Number::fromBits(0x3DDB7CDFD9D7BDBB), Number::fromBits(0x3BC79CA10C924223),
             Number::fromBits(0x39B4484BFEEBC2A0), Number::fromBits(0x37A16C262777579C),
             Number::fromBits(0x358DEE7A4AD4B81F), Number::fromBits(0x3379B604AAACA626),
             Number::fromBits(0x316615E91D8F359D), Number::fromBits(0x2F52F8AC174D6123),
             Number::fromBits(0x2D404BD984990E6F)},
    .hundreds = {Number::fromBits(0x2B2BFF2EE48E0530), Number::fromBits(0x16687E92154EF7AC),
                 Number::fromBits(0x01A56E1FC2F8F359)},
};

}  // namespace korveld::number

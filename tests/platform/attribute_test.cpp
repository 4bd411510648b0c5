#include <gtest/gtest.h>

#include <cstdint>

#include "platform/display.hpp"

namespace korveld::platform {
namespace {

// The byte as the PC lays it out, so that packing and unpacking cannot agree
// on a wrong layout between themselves.
TEST(Attribute, ByteLayout) {
  struct Case {
    std::uint8_t byte;
    Attribute attribute;
  };
  const bool blink = true;
  for (const Case c : {Case{0x07, {Colour::lightGrey, Colour::black}}, {0x1E, {Colour::yellow, Colour::blue}},
                       {0x70, {Colour::black, Colour::lightGrey}}, {0x8C, {Colour::lightRed, Colour::black, blink}},
                       {0xFF, {Colour::white, Colour::lightGrey, blink}}}) {
    EXPECT_EQ(unpackAttribute(c.byte), c.attribute) << int{c.byte};
    EXPECT_EQ(packAttribute(c.attribute), c.byte) << int{c.byte};
  }
  EXPECT_EQ(packAttribute({Colour::white, Colour::lightBlue}), 0x1F) << "a background has no intensity";
  EXPECT_EQ(plainAttribute, 0x07);
}

}  // namespace
}  // namespace korveld::platform

// The designer's ten variables, shared by all screens; each screen gives them
// its own roles:
//
//   var  colour screen   main menu    L network           T network           wattage
//   1    colour choice                impedance; answer   next-step answer    channel wattage
//   2                    menu choice  choice, then series                     resistor one
//   3                                 shunt factor        shunt factor        resistor two
//   4                                 resistor one        resistor one
//   5                                 resistor two        resistor two
//   6                                                     impedance           wattage of resistor
//   7                                                     choice, then series
//   8                                                                         sum of the resistors
//   9                                                                         wattage by sum
//   10                                                                        next-step answer
//
// Only variable 3, the shunt factor, carries a value from one screen to the
// next; every other one is assigned on each visit before it is read.
#pragma once

#include "number/stored_number.hpp"

namespace korveld::designer {

using number::Number;
using number::StoredNumber;

struct Variables {
  StoredNumber var1;
  StoredNumber var2;
  StoredNumber shuntFactor;
  StoredNumber var4;
  StoredNumber var5;
  StoredNumber var6;
  StoredNumber var7;
  StoredNumber var8;
  StoredNumber var9;
  StoredNumber var10;
};

}  // namespace korveld::designer

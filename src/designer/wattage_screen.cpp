#include "designer/designer.hpp"

namespace korveld::designer {

namespace {
// Where the division by the resistors' sum stands in the program.
constexpr ErrorLocation sumDivision{0x0000, 0x1373};
}  // namespace

// The figure is W / (R1 + R2) x R1 x R2, with the sum and the quotient stored
// in single precision before they are used and the two products kept as one
// Number. Resistor two is the shunt factor's variable, so its entry outlives
// the visit.
Screen Designer::wattage() {
  StoredNumber& channelWattage = variables_.var1;
  StoredNumber& resistorOne = variables_.var2;
  StoredNumber& resistorTwo = variables_.shuntFactor;
  StoredNumber& sum = variables_.var8;
  StoredNumber& wattageBySum = variables_.var9;
  StoredNumber& wattageOfResistor = variables_.var6;
  StoredNumber& answer = variables_.var10;

  steps_.clear();
  steps_.showLine("WATTAGE");
  steps_.ask("WATTAGE(CHANNEL) :", channelWattage);
  if (equals(channelWattage, 0)) return Screen::mainMenu;
  steps_.ask("RESISTOR ONE :", resistorOne);
  if (equals(resistorOne, 0)) return Screen::mainMenu;
  steps_.ask("RESISTOR TWO :", resistorTwo);
  if (equals(resistorTwo, 0)) return Screen::mainMenu;

  sum = StoredNumber::from(add(resistorOne.widen(), resistorTwo.widen()));
  wattageBySum = StoredNumber::from(steps_.quotient(channelWattage.widen(), sum.widen(), sumDivision));
  wattageOfResistor = StoredNumber::from(multiply(product(wattageBySum, resistorOne), resistorTwo.widen()));
  steps_.showResult("WATTAGE OF RESISTOR :", wattageOfResistor);

  steps_.ask("(1)-MAIN MENU (2)-QUIT ", answer);
  if (equals(answer, 1)) return Screen::mainMenu;
  return Screen::quit;
}

}  // namespace korveld::designer

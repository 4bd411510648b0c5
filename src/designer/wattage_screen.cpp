#include "designer/designer.hpp"

namespace korveld::designer {

namespace {
// Where the division by the resistors' sum stands in the program.
constexpr ErrorLocation sumDivision{0x0000, 0x1373};
}  // namespace

// The figure is W / (R1 + R2) x R1 x R2 with the quotient stored in single
// precision before it is multiplied, and the two products kept as one Number.
Screen Designer::wattage() {
  Variables& v = variables_;
  steps_.clear();
  steps_.showLine("WATTAGE");
  steps_.ask("WATTAGE(CHANNEL) :", v.var1);
  if (equals(v.var1, 0)) return Screen::mainMenu;
  steps_.ask("RESISTOR ONE :", v.var2);
  if (equals(v.var2, 0)) return Screen::mainMenu;
  steps_.ask("RESISTOR TWO :", v.shuntFactor);
  if (equals(v.shuntFactor, 0)) return Screen::mainMenu;

  v.var8 = StoredNumber::from(add(v.shuntFactor.widen(), v.var2.widen()));
  v.var9 = StoredNumber::from(steps_.quotient(v.var1.widen(), v.var8.widen(), sumDivision));
  v.var6 = StoredNumber::from(multiply(product(v.var9, v.var2), v.shuntFactor.widen()));
  steps_.showResult("WATTAGE OF RESISTOR :", v.var6);

  steps_.ask("(1)-MAIN MENU (2)-QUIT ", v.var10);
  if (equals(v.var10, 1)) return Screen::mainMenu;
  return Screen::quit;
}

}  // namespace korveld::designer

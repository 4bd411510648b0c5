// The L and T network screens: the same design steps with their own texts,
// variables and factor tables.
#include "designer/designer.hpp"

namespace korveld::designer {

struct Designer::PadScreen {
  std::string_view title;
  std::string_view impedancePrompt;
  bool clearBeforeMenu;
  StoredNumber Variables::*impedance;
  StoredNumber Variables::*choice;
  const PadTables& tables;
  Screen otherAnswer;
};

Screen Designer::lNetwork() {
  return padDesign({" L NETWORK DESIGN", " SPEAKER OHMS :", true, &Variables::var1, &Variables::var2,
                    lNetworkTables, Screen::tNetwork});
}

Screen Designer::tNetwork() {
  return padDesign({"T NETWORK DESIGN", "SPEAKER OHMS :", false, &Variables::var6, &Variables::var7,
                    tNetworkTables, Screen::wattage});
}

Screen Designer::padDesign(const PadScreen& pad) {
  StoredNumber& impedance = variables_.*pad.impedance;
  StoredNumber& choice = variables_.*pad.choice;

  steps_.clear();
  steps_.showLine(pad.title);
  steps_.ask(pad.impedancePrompt, impedance);
  if (equals(impedance, 0)) return Screen::mainMenu;

  if (pad.clearBeforeMenu) steps_.clear();
  for (std::string_view line : {"(1)-1.0 DB", "(2)-1.5 DB", "(3)-2.0 DB", "(4)-4.0 DB", "(5)-5.0 DB"}) {
    steps_.showLine(line);
  }
  steps_.ask("ENTER CHOICE...", choice);
  lookUpFactors(choice, pad.tables);

  steps_.clear();
  variables_.var4 = StoredNumber::from(product(impedance, choice));
  variables_.var5 = StoredNumber::from(product(impedance, variables_.shuntFactor));
  steps_.showResult("RESISTOR ONE :", variables_.var4);
  steps_.showResult("RESISTOR TWO :", variables_.var5);

  steps_.ask("(1)-MAIN MENU (2)-QUIT :", variables_.var1);
  if (equals(variables_.var1, 1)) return Screen::mainMenu;
  if (equals(variables_.var1, 2)) return Screen::quit;
  return pad.otherAnswer;
}

// A choice that is no menu code stays as typed and serves as the series
// factor; a series factor that is no key leaves the shunt factor as it was,
// whichever screen last set it.
void Designer::lookUpFactors(StoredNumber& choice, const PadTables& tables) {
  for (const SeriesRow& row : tables.series) {
    if (equals(choice, row.code)) choice = StoredNumber::from(row.seriesFactor);
  }
  for (const ShuntRow& row : tables.shunt) {
    if (equals(choice, row.key.widen())) variables_.shuntFactor = StoredNumber::from(row.shuntFactor);
  }
}

}  // namespace korveld::designer

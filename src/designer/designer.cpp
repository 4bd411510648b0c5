/*
 * Drives the designer as a loop over screens: each screen method asks its questions and returns
 * the Screen to show next, so screens follow one another without nesting calls. Answers go into
 * variables_, which the pad and wattage screens reuse for other roles, so each answer here is
 * tested before its method returns.
 */
#include "designer/designer.hpp"

#include <string>

#include "designer/settings.hpp"

namespace korveld::designer {

void Designer::run() {
  Screen next = Screen::colourScheme;
  for (;;) next = show(next);
}

Screen Designer::show(Screen screen) {
  switch (screen) {
    case Screen::colourScheme:
      return colourScheme();
    case Screen::mainMenu:
      return mainMenu();
    case Screen::lNetwork:
      return lNetwork();
    case Screen::tNetwork:
      return tNetwork();
    case Screen::wattage:
      return wattage();
    case Screen::quit:
      break;
  }
  // Only Screen::quit breaks out of the switch, and quit() ends the run, so no return value is
  // needed here.
  quit();
}

// Start-up has just cleared the screen, so this one screen starts without a clear.
Screen Designer::colourScheme() {
  steps_.showLine(" KORVELD ");
  steps_.showLine(std::string(" DESIGNED BY : ").append(designerName));
  steps_.showLine("(1)-BLACK + WHITE ");
  steps_.showLine("(2)-BLUE + BLACK ");
  steps_.ask("ENTER CHOICE...", variables_.var1);
  using platform::Colour;
  // An answer that is neither 1 nor 2 sets no colours, and the menu follows all the same.
  if (equals(variables_.var1, 1)) steps_.colours(Colour::white, Colour::black, Colour::black);
  if (equals(variables_.var1, 2)) steps_.colours(Colour::blue, Colour::black, Colour::black);
  return Screen::mainMenu;
}

Screen Designer::mainMenu() {
  steps_.clear();
  steps_.showLine("MAIN MENU");
  steps_.showLine("(1)-L NETWORK");
  steps_.showLine("(2)-T NETWORK");
  steps_.showLine("(3)-WATTAGE");
  steps_.showLine("(4)-QUIT");
  steps_.ask("ENTER CHOICE...", variables_.var2);
  if (equals(variables_.var2, 1)) return Screen::lNetwork;
  if (equals(variables_.var2, 2)) return Screen::tNetwork;
  if (equals(variables_.var2, 3)) return Screen::wattage;
  if (equals(variables_.var2, 4)) return Screen::quit;
  // An answer matching no entry, such as 7 or 1.5, opens the L network instead of asking again.
  return Screen::lNetwork;
}

void Designer::quit() {
  steps_.clear();
  steps_.showLine(" SEND DONATIONS OR FEEDBACK TO:");
  steps_.showLine(std::string(8, ' ').append(designerName).append(" "));
  steps_.showLine(std::string(5, ' ').append(streetAddress));
  steps_.showLine(std::string(5, ' ').append(townLine));
  steps_.showLine(" THANK YOU");
  steps_.finish();
}

}  // namespace korveld::designer

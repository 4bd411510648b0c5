// The designer: one fixed sequence of screens, steered by typed numbers.
#pragma once

#include "console/line_input.hpp"
#include "console/text_screen.hpp"
#include "designer/design_tables.hpp"
#include "designer/steps.hpp"
#include "designer/variables.hpp"

namespace korveld::designer {

enum class Screen { colourScheme, mainMenu, lNetwork, tNetwork, wattage, quit };

class Designer {
 public:
  Designer(TextScreen& screen, LineInput& input) : steps_(screen, input) {}

  // Never returns: the run ends on the quit screen or through an early stop.
  [[noreturn]] void run();

  const Variables& variables() const { return variables_; }

 private:
  struct PadScreen;

  Screen show(Screen screen);
  Screen colourScheme();
  Screen mainMenu();
  Screen lNetwork();
  Screen tNetwork();
  Screen padDesign(const PadScreen& pad);
  void lookUpFactors(StoredNumber& choice, const PadTables& tables);
  Screen wattage();
  [[noreturn]] void quit();

  Steps steps_;
  Variables variables_;
};

}  // namespace korveld::designer

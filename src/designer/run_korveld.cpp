/*
 * Builds the screen and line input for one run and hands runProgram the designer; both outlive the
 * lambda, because Designer keeps references to them.
 */
#include "designer/run_korveld.hpp"

#include "console/life_cycle.hpp"
#include "console/line_input.hpp"
#include "console/text_screen.hpp"
#include "designer/designer.hpp"

namespace korveld::designer {

console::ProgramEnd runKorveld(platform::Display& display, platform::Keyboard& keyboard, platform::Host& host) {
  TextScreen screen(display, keyboard);
  LineInput input(screen, keyboard, host);
  return console::runProgram(screen, host, [&] {
    Designer designer(screen, input);
    designer.run();
  });
}

}  // namespace korveld::designer

// korveld in a web page: the page's script calls korveldRun for each run and
// reads the screen, the code page and the palette from the module's memory.
#include <cstdint>

#include "console/life_cycle.hpp"
#include "console/line_input.hpp"
#include "console/text_screen.hpp"
#include "designer/designer.hpp"
#include "platform/cp437.hpp"
#include "platform/pc_palette.hpp"
#include "platform/web_display.hpp"
#include "platform/web_host.hpp"
#include "platform/web_imports.hpp"
#include "platform/web_keyboard.hpp"

namespace {

// Like the PC's display, it outlives each run: a new run finds the last
// screen until start-up clears it.
korveld::platform::WebDisplay display;

}  // namespace

extern "C" {

// As a new process would: every object of the run, the designer's variables
// among them, is made afresh.
[[gnu::used]] void korveldRun() {
  korveld::platform::WebKeyboard keyboard;
  korveld::platform::WebHost host;
  korveld::TextScreen screen(display, keyboard, host);
  korveld::LineInput input(screen);
  const korveld::ProgramEnd end = korveld::runProgram(screen, [&] {
    korveld::designer::Designer designer(screen, input);
    designer.run();
  });
  webEnded(end.exitStatus);
}

[[gnu::used]] const korveld::platform::WebScreen* korveldScreen() { return &display.screen(); }

[[gnu::used]] const char32_t* korveldGlyphs() { return korveld::platform::cp437Glyphs.data(); }

[[gnu::used]] const korveld::platform::Rgb* korveldPalette() { return korveld::platform::pcPalette.data(); }
}

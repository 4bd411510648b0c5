// korveld: designs L and T pads for loudspeaker lines at a text terminal.
#include <iostream>
#include <memory>
#include <string_view>
#include <variant>

#include "console/life_cycle.hpp"
#include "console/line_input.hpp"
#include "console/text_screen.hpp"
#include "designer/designer.hpp"
#include "designer/settings.hpp"
#include "platform/terminal.hpp"

namespace {

constexpr std::string_view usage =
    "usage: korveld [--help | --version]\n"
    "Designs L and T attenuator pads for loudspeakers and works out a resistor\n"
    "wattage figure, on an 80x25 text screen. Type a number at each prompt and\n"
    "press Enter. See korveld(1).\n";

int runOnTerminal(korveld::platform::Terminal& terminal) {
  korveld::TextScreen screen(terminal.display(), terminal.keyboard(), terminal.host());
  korveld::LineInput input(screen);
  const korveld::ProgramEnd end = korveld::runProgram(screen, [&] {
    korveld::designer::Designer designer(screen, input);
    designer.run();
  });
  return end.exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view option = argc > 1 ? argv[1] : "";
  if (option == "--help") {
    std::cout << usage;
    return 0;
  }
  if (option == "--version") {
    std::cout << "korveld " << korveld::designer::version << '\n';
    return 0;
  }

  auto opened = korveld::platform::Terminal::open();
  if (auto* problem = std::get_if<std::string>(&opened)) {
    std::cerr << "korveld: " << *problem << '\n';
    return 1;
  }
  auto& terminal = *std::get<std::unique_ptr<korveld::platform::Terminal>>(opened);
  int status = 0;
  try {
    status = runOnTerminal(terminal);
  } catch (const korveld::platform::TerminationSignal& ended) {
    terminal.restore();
    return korveld::platform::endWithSignal(ended.signal);
  } catch (...) {
    // An exception that nobody catches ends the process without unwinding,
    // so the terminal would stay raw.
    terminal.restore();
    throw;
  }
  terminal.restore();
  if (terminal.endingSignal() != 0) return korveld::platform::endWithSignal(terminal.endingSignal());
  return status;
}

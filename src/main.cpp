// korveld: designs L and T pads for loudspeaker lines at a text terminal.
#include <iostream>
#include <memory>
#include <variant>

#include "command_line.hpp"
#include "console/life_cycle.hpp"
#include "console/line_input.hpp"
#include "console/text_screen.hpp"
#include "designer/designer.hpp"
#include "platform/terminal.hpp"

namespace {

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
  if (const auto status = korveld::answerCommandLine({argv, static_cast<std::size_t>(argc)}, stdout, stderr)) {
    return *status;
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

// korveld: designs L and T pads for loudspeaker lines at a text terminal.
#include <cstdio>

#include "command_line.hpp"
#include "console/life_cycle.hpp"
#include "console/line_input.hpp"
#include "console/text_screen.hpp"
#include "designer/designer.hpp"
#include "platform/terminal_program.hpp"

namespace {

constexpr korveld::platform::TerminalProgram program{"korveld", korveld::workingMemoryBytes,
                                                     korveld::notEnoughMemoryReport};

int runKorveld(korveld::platform::TerminalParts terminal) {
  korveld::TextScreen screen(terminal.display, terminal.keyboard);
  korveld::LineInput input(screen, terminal.keyboard, terminal.host);
  const korveld::ProgramEnd end = korveld::runProgram(screen, terminal.host, [&] {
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
  return korveld::platform::runOnTerminal(program, runKorveld);
}

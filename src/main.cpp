// korveld: designs L and T pads for loudspeaker lines at a text terminal.
#include <cstdio>

#include "command_line.hpp"
#include "console/life_cycle.hpp"
#include "designer/run_korveld.hpp"
#include "platform/terminal/terminal_program.hpp"

namespace {

constexpr korveld::platform::TerminalProgram program{"korveld", korveld::console::workingMemoryBytes,
                                                     korveld::console::notEnoughMemoryReport};

int runKorveld(korveld::platform::TerminalParts terminal) {
  return korveld::designer::runKorveld(terminal.display, terminal.keyboard, terminal.host).exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = korveld::answerCommandLine({argv, static_cast<std::size_t>(argc)}, stdout, stderr)) {
    return *status;
  }
  return korveld::platform::runOnTerminal(program, runKorveld);
}

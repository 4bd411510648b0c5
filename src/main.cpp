// korveld: designs L and T pads for loudspeaker lines at a text terminal.
#include <cstdio>
#include <string_view>

#include "command_line.hpp"
#include "console/life_cycle.hpp"
#include "designer/run_korveld.hpp"
#include "platform/terminal/terminal_program.hpp"

namespace {

constexpr korveld::platform::ProgramDescription program{"korveld", korveld::console::workingMemoryBytes,
                                                        korveld::console::notEnoughMemoryReport};
constexpr std::string_view manual = "korveld(1)";

// Reduces the ProgramEnd to its exit status, the int that runOnTerminal is given to work with.
int runKorveld(korveld::platform::ProgramParts terminal) {
  return korveld::designer::runKorveld(terminal.display, terminal.keyboard, terminal.host).exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
  // The test is for the presence of a status, not its value: a status of 0 also ends the process
  // here, before runOnTerminal is reached.
  if (const auto status = korveld::answerCommandLine({argv, static_cast<std::size_t>(argc)}, stdout, stderr, manual)) {
    return *status;
  }
  return korveld::platform::runOnTerminal(program, runKorveld);
}

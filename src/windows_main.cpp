// korveld.exe: designs L and T pads for loudspeaker lines in a Windows console.
#include <cstdio>
#include <string_view>

#include "command_line.hpp"
#include "console/life_cycle.hpp"
#include "designer/run_korveld.hpp"
#include "platform/windows/windows_program.hpp"

namespace {

constexpr korveld::platform::ProgramDescription program{"korveld", korveld::console::workingMemoryBytes,
                                                        korveld::console::notEnoughMemoryReport};
// The manual ships as text in the same folder as the exe.
constexpr std::string_view manual = "korveld.txt, beside korveld.exe";

int runKorveld(korveld::platform::ProgramParts console) {
  return korveld::designer::runKorveld(console.display, console.keyboard, console.host).exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = korveld::answerCommandLine({argv, static_cast<std::size_t>(argc)}, stdout, stderr, manual)) {
    return *status;
  }
  return korveld::platform::runOnWindows(program, runKorveld);
}

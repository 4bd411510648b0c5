// korveld: designs L and T pads for loudspeaker lines, at a text terminal or
// in a Windows console, whichever wing the build links.
#include <cstdio>
#include <string_view>

#include "command_line.hpp"
#include "console/life_cycle.hpp"
#include "designer/run_korveld.hpp"
#include "platform/native_run.hpp"

namespace {

constexpr korveld::platform::ProgramDescription program{"korveld", korveld::console::workingMemoryBytes,
                                                        korveld::console::notEnoughMemoryReport};
#ifdef _WIN32
// The manual ships as text in the same folder as the exe.
constexpr std::string_view manual = "korveld.txt, beside korveld.exe";
#else
constexpr std::string_view manual = "korveld(1)";
#endif

int runKorveld(korveld::platform::ProgramParts parts) {
  return korveld::designer::runKorveld(parts.display, parts.keyboard, parts.host).exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = korveld::answerCommandLine({argv, static_cast<std::size_t>(argc)}, stdout, stderr, manual)) {
    return *status;
  }
  return korveld::platform::runNatively(korveld::platform::nativeWing, program, runKorveld);
}

// The Windows console as a native wing: a run that a control event ended
// ends with the status the system gives such a process.
#include <windows.h>

#include "platform/native_run.hpp"
#include "platform/windows/standard_text.hpp"
#include "platform/windows/windows_session.hpp"

namespace korveld::platform {

const NativeWing nativeWing{
    [] {},
    [](std::string_view program, WorkingMemory memory) {
      return asOpened(WindowsSession::open(program, std::move(memory)));
    },
    endedBy<ConsoleEnding, [](const ConsoleEnding&) { return endedByControlEvent; }>,
    [](std::string_view text) { writeStandardText(GetStdHandle(STD_OUTPUT_HANDLE), text); },
    [](std::string_view text) { writeStandardText(GetStdHandle(STD_ERROR_HANDLE), text); },
};

}  // namespace korveld::platform

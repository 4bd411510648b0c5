// The terminal as a native wing: standard descriptors kept open and the
// processor's limit watched before anything else, and a run that a signal
// ended ends the process by that signal.
#include <unistd.h>

#include "platform/native_run.hpp"
#include "platform/terminal/cpu_limit.hpp"
#include "platform/terminal/signals.hpp"
#include "platform/terminal/standard_descriptors.hpp"
#include "platform/terminal/terminal_session.hpp"
#include "platform/terminal/write_all.hpp"

namespace korveld::platform {

const NativeWing nativeWing{
    [] {
      keepStandardDescriptorsOpen();
      warnBeforeTheProcessorLimit();
    },
    [](std::string_view program, WorkingMemory memory) {
      return asOpened(TerminalSession::open(program, std::move(memory)));
    },
    endedBy<TerminationSignal, [](const TerminationSignal& ended) { return endWithSignal(ended.signal); }>,
    [](std::string_view text) { writeAll(STDOUT_FILENO, text); },
    [](std::string_view text) { writeAll(STDERR_FILENO, text); },
};

}  // namespace korveld::platform

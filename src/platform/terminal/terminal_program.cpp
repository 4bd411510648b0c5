/*
 * Turns a program's run into the process's exit status. Closed standard descriptors are filled
 * before the session opens any of its own, and the working memory is obtained first and then
 * handed to the session. Once the run is over, the session is restored before any message is
 * written or the process ends by a signal.
 */
#include "platform/terminal/terminal_program.hpp"

#include <unistd.h>

#include <memory>
#include <new>
#include <string>
#include <variant>

#include "platform/terminal/cpu_limit.hpp"
#include "platform/terminal/signals.hpp"
#include "platform/terminal/standard_descriptors.hpp"
#include "platform/terminal/terminal_session.hpp"
#include "platform/working_memory.hpp"
#include "platform/terminal/write_all.hpp"

namespace korveld::platform {

namespace {

int lackOfMemory(const ProgramDescription& program) {
  writeAll(STDOUT_FILENO, program.lackOfMemory);
  return 1;
}

// For the name "demo" and the problem "no terminal", the line is "demo: no terminal" and the
// status 1.
int told(const ProgramDescription& program, const std::string& problem) {
  writeAll(STDERR_FILENO, std::string(program.name) + ": " + problem + "\n");
  return 1;
}

int runOn(const ProgramDescription& program, TerminalSession& session,
          const std::function<int(ProgramParts)>& run) {
  int status = 0;
  try {
    status = run({session.display(), session.keyboard(), session});
  } catch (const TerminationSignal& ended) {
    session.restore();
    return endWithSignal(ended.signal);
  } catch (...) {
    // An exception that nobody catches ends the process without unwinding,
    // so the terminal would stay raw.
    session.restore();
    // A std::bad_alloc goes on to runOnTerminal, which reports it on the restored terminal.
    throw;
  }
  session.restore();
  // The run can also return normally after an ending signal; the signal then outranks a failure,
  // and either replaces the run's status.
  if (session.endingSignal() != 0) return endWithSignal(session.endingSignal());
  // On a line of its own below the last screen, now that the terminal is given back.
  if (const auto failure = session.failure()) return told(program, *failure);
  return status;
}

}  // namespace

int runOnTerminal(const ProgramDescription& program, const std::function<int(ProgramParts)>& run) {
  keepStandardDescriptorsOpen();
  warnBeforeTheProcessorLimit();
  WorkingMemory memory(program.workingMemory);
  if (!memory.obtained()) return lackOfMemory(program);
  try {
    auto opened = TerminalSession::open(program.name, std::move(memory));
    if (auto* problem = std::get_if<std::string>(&opened)) return told(program, *problem);
    return runOn(program, *std::get<std::unique_ptr<TerminalSession>>(opened), run);
  } catch (const std::bad_alloc&) {
    return lackOfMemory(program);
  }
}

}  // namespace korveld::platform

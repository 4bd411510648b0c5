/*
 * Runs a program from obtaining its memory to its exit status, turning each way it can end into a
 * status and, where needed, a message. Memory comes first, then the session, then the run; the
 * session is restored before a message about the run is written or an exception passes on.
 */
#include "platform/windows/windows_program.hpp"

#include <windows.h>

#include <memory>
#include <new>
#include <string>
#include <variant>

#include "platform/windows/standard_text.hpp"
#include "platform/windows/windows_session.hpp"
#include "platform/working_memory.hpp"

namespace korveld::platform {

namespace {

int lackOfMemory(const ProgramDescription& program) {
  writeStandardText(GetStdHandle(STD_OUTPUT_HANDLE), program.lackOfMemory);
  return 1;
}

int told(const ProgramDescription& program, const std::string& problem) {
  writeStandardText(GetStdHandle(STD_ERROR_HANDLE), std::string(program.name) + ": " + problem + "\n");
  return 1;
}

int runOn(const ProgramDescription& program, WindowsSession& session,
          const std::function<int(ProgramParts)>& run) {
  int status = 0;
  try {
    status = run({session.display(), session.keyboard(), session});
    // Inside the try because finish may throw ConsoleEnding too, while it waits for the closing
    // key.
    session.finish();
  } catch (const ConsoleEnding&) {
    session.restore();
    return endedByControlEvent;
  } catch (...) {
    // An exception that nobody catches ends the process without unwinding,
    // so the console would keep the program's modes and palette.
    session.restore();
    throw;
  }
  session.restore();
  // Below the last screen, now that the console is given back.
  if (const auto failure = session.failure()) return told(program, *failure);
  return status;
}

}  // namespace

int runOnWindows(const ProgramDescription& program, const std::function<int(ProgramParts)>& run) {
  WorkingMemory memory(program.workingMemory);
  if (!memory.obtained()) return lackOfMemory(program);
  try {
    auto opened = WindowsSession::open(program.name, std::move(memory));
    if (auto* problem = std::get_if<std::string>(&opened)) return told(program, *problem);
    return runOn(program, *std::get<std::unique_ptr<WindowsSession>>(opened), run);
  } catch (const std::bad_alloc&) {
    // Also reached by a bad_alloc thrown during the run, which runOn rethrows after restoring the
    // console.
    return lackOfMemory(program);
  }
}

}  // namespace korveld::platform

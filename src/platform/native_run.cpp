#include "platform/native_run.hpp"

#include <new>

namespace korveld::platform {

namespace {

int lackOfMemory(const NativeWing& wing, const ProgramDescription& program) {
  wing.writeStandardOutput(program.lackOfMemory);
  return 1;
}

int told(const NativeWing& wing, const ProgramDescription& program, const std::string& problem) {
  wing.writeStandardError(std::string(program.name) + ": " + problem + "\n");
  return 1;
}

int runOn(const NativeWing& wing, const ProgramDescription& program, NativeSession& session,
          const std::function<int(ProgramParts)>& run) {
  int status = 0;
  try {
    status = run({session.display(), session.keyboard(), session});
    session.finish();
  } catch (...) {
    // An exception that nobody catches ends the process without unwinding,
    // so the screen would keep the program's modes.
    session.restore();
    return wing.endedStatus();
  }
  session.restore();
  if (const auto ending = session.lateEnding()) return *ending;
  // On a line of its own below the last screen, now that the screen is given back.
  if (const auto failure = session.failure()) return told(wing, program, *failure);
  return status;
}

}  // namespace

int runNatively(const NativeWing& wing, const ProgramDescription& program,
                const std::function<int(ProgramParts)>& run) {
  wing.prepare();
  WorkingMemory memory(program.workingMemory);
  if (!memory.obtained()) return lackOfMemory(wing, program);
  try {
    auto opened = wing.open(program.name, std::move(memory));
    if (auto* problem = std::get_if<std::string>(&opened)) return told(wing, program, *problem);
    return runOn(wing, program, *std::get<std::unique_ptr<NativeSession>>(opened), run);
  } catch (const std::bad_alloc&) {
    return lackOfMemory(wing, program);
  }
}

}  // namespace korveld::platform

// A program's whole life as a process of its own, the same on every wing that
// runs one: working memory obtained before anything else, the session opened
// without touching the screen, the program run, and the screen given back on
// every end. Each wing gives only what is its own: its `nativeWing`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/native_session.hpp"
#include "platform/program.hpp"
#include "platform/working_memory.hpp"

namespace korveld::platform {

using OpenedSession = std::variant<std::unique_ptr<NativeSession>, std::string>;

struct NativeWing {
  // Before the working memory is obtained.
  void (*prepare)();
  // The session, or the one line for standard error when there is nothing
  // to draw on: what is needed, what was found. The program's name must
  // outlive the session.
  OpenedSession (*open)(std::string_view program, WorkingMemory memory);
  // Called inside a handler: the status of a run that the wing's own ending
  // exception ended; any other exception goes on.
  int (*endedStatus)();
  void (*writeStandardOutput)(std::string_view text);
  void (*writeStandardError)(std::string_view text);
};

// A wing's own session, as its open gives it, for NativeWing's open.
template <typename Session>
OpenedSession asOpened(std::variant<std::unique_ptr<Session>, std::string> session) {
  if (auto* problem = std::get_if<std::string>(&session)) return std::move(*problem);
  return std::unique_ptr<NativeSession>(std::move(std::get<std::unique_ptr<Session>>(session)));
}

// NativeWing's endedStatus for a wing whose runs `Ending` ends, with the
// status that `status` gives of it.
template <typename Ending, auto status>
int endedBy() {
  try {
    throw;
  } catch (const Ending& ending) {
    return status(ending);
  }
}

// The wing the build links, which main runs on.
extern const NativeWing nativeWing;

// The run returns the exit status.
int runNatively(const NativeWing& wing, const ProgramDescription& program,
                const std::function<int(ProgramParts)>& run);

}  // namespace korveld::platform

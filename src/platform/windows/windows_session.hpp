// Ties the console's display, keyboard and host together: the console
// becomes the program's at the first use, the control events are answered on
// the main thread, and the console is given back as it was found.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/native_session.hpp"
#include "platform/windows/console_input.hpp"
#include "platform/windows/console_settings.hpp"
#include "platform/windows/owned_handle.hpp"
#include "platform/windows/windows_display.hpp"

namespace korveld::platform {

// Thrown from the keyboard when the console is closed, the user logs off or
// the system shuts down, or Ctrl-C or Ctrl-Break arrive while they still end
// the program.
struct ConsoleEnding {};

// The exit status of a run that a control event ended, as the system gives
// a process that its own handler ends.
inline constexpr int endedByControlEvent = static_cast<int>(0xC000013AU);

class WindowsSession final : public NativeSession {
 public:
  // Needs a console to draw on, and touches nothing on it; otherwise the one
  // line for standard error. reserveMemory answers from the memory obtained
  // before.
  static std::variant<std::unique_ptr<WindowsSession>, std::string> open(std::string_view program, WorkingMemory memory);

  // `consoleInput` may own nothing. `closesWithProgram`: the console is the
  // program's alone and closes when it ends.
  WindowsSession(std::string_view program, OwnedHandle output, OwnedHandle consoleInput, WorkingMemory memory,
                 bool closesWithProgram);
  ~WindowsSession() override;

  // When the console is the program's alone and closes with it (started
  // from Explorer, say): a line on the window's bottom row, and a wait for a
  // key, so that the last screen can be read. Then the console as found.
  // Throws ConsoleEnding when an event that ends the run arrived, also
  // during that wait.
  void finish() override;
  // A write that standard output or the console refused, a read of
  // standard input that failed.

  void writeStandardOutput(std::string_view text) override;

 private:
  // Acts on the control events that arrived; may throw ConsoleEnding.
  void attend() override;
  // While the window is too small, no longer than until the display looks
  // at its size again.
  void block(PendingKeys& pending) override;
  void waitForAnyKey();

  void takeScreen() override;
  // The console as found; the screen stays as it is.
  void giveBackScreen() override;
  // A write the console or standard output refused, a read of the console
  // that failed.
  std::optional<std::string> writeFailure() const override;
  std::optional<std::string> readFailure() const override;

  OwnedHandle output_;
  OwnedHandle consoleInput_;
  HANDLE standardOutput_;
  bool keysFromConsole_;
  bool outputToConsole_;
  bool consoleOursAlone_;
  ConsoleSettings settings_;
  WindowsDisplay display_;
  ConsoleInput input_;
  std::optional<DWORD> outputError_;
};

}  // namespace korveld::platform

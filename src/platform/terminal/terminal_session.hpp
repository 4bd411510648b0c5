// Ties the terminal's display, keyboard and host together: the terminal
// becomes the program's at the first use, the signals are answered on the main
// thread, and the terminal is given back exactly as it was found.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/native_session.hpp"
#include "platform/terminal/raw_mode.hpp"
#include "platform/terminal/terminal_device.hpp"
#include "platform/terminal/terminal_input.hpp"
#include "platform/terminal/terminal_screen.hpp"
#include "platform/terminal/terminal_traits.hpp"

namespace korveld::platform {

class TerminalSession final : public NativeSession {
 public:
  // Needs a controlling terminal as large as the display that can place the
  // cursor, and touches nothing on it; otherwise the one line for standard
  // error, after the program's name: what is needed, what was found. The
  // program's name is also the notice's (it must outlive the session).
  // reserveMemory answers from the memory obtained before.
  static std::variant<std::unique_ptr<TerminalSession>, std::string> open(std::string_view program,
                                                                          WorkingMemory memory);

  // Draws with `screen` on `device`, `cursor` its shape.
  TerminalSession(std::unique_ptr<TerminalDevice> device, std::unique_ptr<TerminalScreen> screen, CursorStyle cursor,
                  WorkingMemory memory);
  ~TerminalSession() override;

  // After restore: a signal that ends the run (SIGTERM, say) and arrived too
  // late to be acted on; the process still ends with it.
  std::optional<int> lateEnding() override;
  void writeStandardOutput(std::string_view text) override;

 private:
  void takeScreen() override;
  // The terminal as found (its modes, cursor shown, renditions and scrolling
  // region reset), the cursor at the logical cursor or after text written to
  // standard output last, on a line of its own, the screen as it is.
  void giveBackScreen() override;
  // A write the terminal or standard output refused, a read of standard
  // input that failed.
  std::optional<std::string> writeFailure() const override;
  std::optional<std::string> readFailure() const override;
  void giveBack(bool atEnd);
  bool stop();
  void resume();
  bool enterModes();
  void prepareFaultGiveBack();

  // Acts on the signals that arrived; may throw TerminationSignal.
  void attend() override;
  // With the cursor shown where the display says.
  void block(PendingKeys& pending) override;
  bool stopForReadInTheBackground();

  std::unique_ptr<TerminalDevice> device_;
  CursorStyle cursorStyle_;
  ControlKeys displayKeys_ = ControlKeys::asCodes;
  // Standard input when it is a terminal other than the display's.
  std::optional<RawMode> inputModes_;
  // Whether standard input, a terminal other than the display's, is the
  // controlling one.
  bool inputControls_ = false;
  std::unique_ptr<TerminalScreen> screen_;
  TerminalInput input_;
  int endingSignal_ = 0;
  std::optional<int> outputError_;
};

}  // namespace korveld::platform

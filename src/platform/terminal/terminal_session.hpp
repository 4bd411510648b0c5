// Ties the terminal's display, keyboard and host together: the terminal
// becomes the program's at the first use, the signals are answered on the main
// thread, and the terminal is given back exactly as it was found.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/host.hpp"
#include "platform/terminal/raw_mode.hpp"
#include "platform/terminal/terminal_device.hpp"
#include "platform/terminal/terminal_display.hpp"
#include "platform/terminal/terminal_keyboard.hpp"
#include "platform/terminal/terminal_traits.hpp"
#include "platform/working_memory.hpp"

namespace korveld::platform {

class TerminalSession final : public Host, private KeyboardContext {
 public:
  // Needs a controlling terminal as large as the display that can place the
  // cursor, and touches nothing on it; otherwise the one line for standard
  // error, after the program's name: what is needed, what was found. The
  // program's name is also the notice's (it must outlive the session).
  // reserveMemory answers from the memory obtained before.
  static std::variant<std::unique_ptr<TerminalSession>, std::string> open(std::string_view program,
                                                                          WorkingMemory memory);

  TerminalSession(std::string_view program, std::unique_ptr<TerminalDevice> device, TerminalTraits traits,
                  WorkingMemory memory);
  ~TerminalSession() override;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Display& display() { return display_; }
  Keyboard& keyboard() { return keyboard_; }
  // The terminal as found (its modes, cursor shown, renditions and scrolling
  // region reset), the cursor at the logical cursor or after text written to
  // standard output last, on a line of its own, the screen as it is.
  // Idempotent; also the destructor's.
  void restore();
  // After restore: a signal that ends the run (SIGTERM, say) and arrived too
  // late to be acted on, 0 for none. The process should still end with it.
  int endingSignal() const { return endingSignal_; }
  // After restore: what kept the run from its user, for the one line on
  // standard error after the program's name: a write the terminal or
  // standard output refused, a read of standard input that failed; empty
  // when nothing did. The process should then end with status 1.
  std::optional<std::string> failure() const;

  void writeStandardOutput(std::string_view text) override;
  bool reserveMemory(std::size_t bytes) override;
  void takeOverNotifications() override;
  void giveBackBreak() override;
  bool interruptRequested() const override;
  void clearInterruptRequested() override;

 private:
  void attendSignals() override;
  void beforeReading() override;
  void beforeReadingForAKey() override;
  void beforeBlocking() override;
  std::array<int, 2> wakeDescriptors() const override;
  bool stopForReadInTheBackground() override;

  void take();
  void giveBack(bool atEnd);
  bool stop();
  void resume();
  bool enterModes();
  void prepareFaultGiveBack();

  enum class State { untouched, running, givenBack };
  State state_ = State::untouched;
  std::unique_ptr<TerminalDevice> device_;
  CursorStyle cursorStyle_;
  ControlKeys displayKeys_ = ControlKeys::asCodes;
  // Standard input when it is a terminal other than the display's.
  std::optional<RawMode> inputModes_;
  // Whether standard input, a terminal other than the display's, is the
  // controlling one.
  bool inputControls_ = false;
  TerminalDisplay display_;
  TerminalKeyboard keyboard_;
  WorkingMemory memory_;
  int endingSignal_ = 0;
  std::optional<int> outputError_;
};

}  // namespace korveld::platform

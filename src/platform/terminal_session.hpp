// Ties the terminal's display, keyboard and host together: the terminal
// becomes the program's at the first use, the signals are answered on the main
// thread, and the terminal is given back exactly as it was found.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/host.hpp"
#include "platform/raw_mode.hpp"
#include "platform/sgr.hpp"
#include "platform/terminal_device.hpp"
#include "platform/terminal_display.hpp"
#include "platform/terminal_keyboard.hpp"

namespace korveld::platform {

class TerminalSession final : public Host, private KeyboardContext {
 public:
  TerminalSession(std::unique_ptr<TerminalDevice> device, ColourDepth depth);
  ~TerminalSession() override;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Display& display() { return display_; }
  Keyboard& keyboard() { return keyboard_; }
  // Idempotent; nothing reaches the terminal afterwards.
  void restore();
  // After restore: a signal that ends the run and came after the last look.
  int endingSignal() const { return endingSignal_; }

  void writeStandardOutput(std::string_view text) override;
  bool reserveMemory(std::size_t bytes) override;
  void takeOverNotifications() override;
  void giveBackBreak() override;
  bool interruptRequested() const override;
  void clearInterruptRequested() override;

 private:
  void attendSignals() override;
  void beforeReading() override;
  void beforeBlocking() override;
  int wakeDescriptor() const override;

  void take();
  void suspend();
  void resume();

  enum class State { untouched, running, givenBack };
  State state_ = State::untouched;
  std::unique_ptr<TerminalDevice> device_;
  ControlKeys displayKeys_ = ControlKeys::asCodes;
  // Standard input when it is a terminal other than the display's.
  std::optional<RawMode> inputModes_;
  TerminalDisplay display_;
  TerminalKeyboard keyboard_;
  std::vector<std::unique_ptr<std::byte[]>> reserved_;
  int endingSignal_ = 0;
};

}  // namespace korveld::platform

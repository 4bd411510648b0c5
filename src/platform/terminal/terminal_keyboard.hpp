// The keyboard read from standard input: the terminal in raw mode, or the
// bytes of whatever else standard input is, so that a script can type.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/keyboard.hpp"
#include "platform/pending_keys.hpp"

namespace korveld::platform {

// What the keyboard needs of the rest of the terminal around reading keys.
class KeyboardContext {
 public:
  virtual ~KeyboardContext() = default;
  // Acts on the signals that arrived; may throw TerminationSignal.
  virtual void attendSignals() = 0;
  // The terminal is the program's, in raw mode.
  virtual void beforeReading() = 0;
  // And the display's output so far reaches it: a key is wanted, and input
  // that never pauses would otherwise keep the screen from the terminal.
  virtual void beforeReadingForAKey() = 0;
  // And the cursor shows where the display says.
  virtual void beforeBlocking() = 0;
  // One of them is readable when a signal arrived, so that a wait ends for it.
  virtual std::array<int, 2> wakeDescriptors() const = 0;
  // The terminal refused a read from the background. Carries out the stop
  // that the kernel makes of such a read, and returns once the program goes
  // on; false when no stop can be made, and the input has ended then.
  virtual bool stopForReadInTheBackground() = 0;
};

class TerminalKeyboard final : public Keyboard {
 public:
  TerminalKeyboard(int input, KeyboardContext& context) : input_(input), context_(context) {}

  std::optional<std::uint8_t> waitKey() override;
  std::optional<std::uint8_t> peekKey() override;
  void takeKey() override;
  // What made the input end when it was not its end, as errno says it.
  std::optional<int> readError() const { return readError_; }

 private:
  void readPending();
  bool readWaiting();
  bool readOnce();
  void block();

  int input_;
  KeyboardContext& context_;
  PendingKeys pending_;
  std::optional<int> readError_;
};

}  // namespace korveld::platform

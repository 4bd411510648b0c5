// The keyboard read from the console's input events, or, when standard input
// is not a console (a pipe, a file), from its bytes, so that a script can
// type while the screen is drawn on the console.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/key_decoder.hpp"
#include "platform/keyboard.hpp"
#include "platform/windows/console_keys.hpp"
#include "platform/windows/input_bytes.hpp"

namespace korveld::platform {

// How long a sequence that has begun in bytes (an Escape, a UTF-8
// character) waits for its rest before it is taken as it stands.
inline constexpr std::chrono::milliseconds restOfSequenceWait{50};

// What the keyboard needs of the rest of the console around reading keys.
class ConsoleContext {
 public:
  virtual ~ConsoleContext() = default;
  // Acts on the control events that arrived; may throw ConsoleEnding.
  virtual void attendEvents() = 0;
  // The console is the program's.
  virtual void beforeReading() = 0;
  // And the display's output so far reaches it, with the cursor where the
  // display says: a key is wanted.
  virtual void beforeReadingForAKey() = 0;
  // How long a wait for a key may last before the display looks at the
  // console's size again; INFINITE when it need not.
  virtual DWORD longestWait() const = 0;
  // Signalled when a control event arrived, so that a wait ends for it.
  virtual HANDLE wakeEvent() const = 0;
};

class WindowsKeyboard final : public Keyboard {
 public:
  // `fromConsole`: `input` is the console's input; otherwise its bytes are
  // the keys.
  WindowsKeyboard(HANDLE input, bool fromConsole, ConsoleContext& context);

  std::optional<std::uint8_t> waitKey() override;
  std::optional<std::uint8_t> peekKey() override;
  void takeKey() override;

 private:
  void readPending();
  void readEvents();
  void readBytes();
  void block();
  void endInput();

  HANDLE input_;
  bool fromConsole_;
  ConsoleContext& context_;
  ConsoleKeys consoleKeys_;
  InputBytes bytes_;
  KeyDecoder decoder_;
  std::deque<std::uint8_t> keys_;
  std::optional<std::chrono::steady_clock::time_point> restDeadline_;
  bool ended_ = false;
};

}  // namespace korveld::platform

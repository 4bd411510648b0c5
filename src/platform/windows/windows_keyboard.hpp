// The keyboard read from the console's input events, or, when standard input
// is not a console (a pipe, a file), from its bytes, so that a script can
// type while the screen is drawn on the console.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/keyboard.hpp"
#include "platform/pending_keys.hpp"
#include "platform/windows/console_keys.hpp"
#include "platform/windows/input_bytes.hpp"

namespace korveld::platform {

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
  // What made the input's bytes end when it was not their end.
  std::optional<DWORD> readError() const { return fromConsole_ ? std::nullopt : bytes_.readError(); }

 private:
  void readPending();
  void readEvents();
  void readBytes();
  void block();

  HANDLE input_;
  bool fromConsole_;
  ConsoleContext& context_;
  ConsoleKeys consoleKeys_;
  InputBytes bytes_;
  PendingKeys pending_;
};

}  // namespace korveld::platform

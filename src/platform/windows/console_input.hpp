// The keys read from the console's input events, or, when standard input
// is not a console (a pipe, a file), from its bytes, so that a script can
// type while the screen is drawn on the console.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/waiting_keyboard.hpp"
#include "platform/windows/console_keys.hpp"
#include "platform/windows/input_bytes.hpp"

namespace korveld::platform {

class ConsoleInput final : public KeyReader {
 public:
  // `fromConsole`: `input` is the console's input; otherwise its bytes are
  // the keys.
  ConsoleInput(HANDLE input, bool fromConsole);

  // One read at most, of what is waiting.
  void readPending(PendingKeys& pending) override;
  // Until input comes, `wake` is signalled (a control event arrived), the
  // rest of a sequence that has begun is due, or `limit` has passed.
  void wait(PendingKeys& pending, DWORD limit, HANDLE wake);
  // What made the input's bytes end when it was not their end.
  std::optional<DWORD> readError() const { return fromConsole_ ? std::nullopt : bytes_.readError(); }

 private:
  void readEvents(PendingKeys& pending);
  void readBytes(PendingKeys& pending);

  HANDLE input_;
  bool fromConsole_;
  ConsoleKeys consoleKeys_;
  InputBytes bytes_;
};

}  // namespace korveld::platform

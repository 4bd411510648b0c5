// The keys' bytes read from standard input: the terminal in raw mode, or
// whatever else standard input is, so that a script can type.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/waiting_keyboard.hpp"

namespace korveld::platform {

class TerminalInput final : public KeyReader {
 public:
  // `stopForReadInTheBackground`: the terminal refused a read from the
  // background. Carries out the stop that the kernel makes of such a read,
  // and returns once the program goes on; false when no stop can be made,
  // and the input has ended then.
  TerminalInput(int input, std::function<bool()> stopForReadInTheBackground)
      : input_(input), stopForReadInTheBackground_(std::move(stopForReadInTheBackground)) {}

  // One read at most, of what is waiting.
  void readPending(PendingKeys& pending) override;
  // Until input comes, one of `wake` is readable (a signal arrived), or the
  // rest of a sequence that has begun is due.
  void wait(PendingKeys& pending, std::array<int, 2> wake);
  // What made the input end when it was not its end, as errno says it.
  std::optional<int> readError() const { return readError_; }

 private:
  bool readWaiting(PendingKeys& pending);
  bool readOnce(PendingKeys& pending);

  int input_;
  std::function<bool()> stopForReadInTheBackground_;
  std::optional<int> readError_;
};

}  // namespace korveld::platform

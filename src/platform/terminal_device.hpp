// The terminal the display draws on: standard output when that is a terminal,
// otherwise the process's controlling terminal.
#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "platform/raw_mode.hpp"

namespace korveld::platform {

struct TerminalSize {
  int rows;
  int columns;
};

class TerminalDevice {
 public:
  // Null when there is no terminal. Nothing on the terminal changes.
  static std::unique_ptr<TerminalDevice> open();

  TerminalDevice(int descriptor, bool owned) : descriptor_(descriptor), owned_(owned), modes_(descriptor) {}
  ~TerminalDevice();
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  bool isStandardOutput() const;
  // Whether the descriptor reads from this same terminal.
  bool isSameTerminal(int descriptor) const;
  // 0 by 0 when the terminal does not tell.
  TerminalSize size() const;
  // Once the terminal takes no more (it hung up), or a write blocked on a
  // terminal that stopped reading was cut short by a signal that ends the
  // run, output is given up: later output is dropped.
  void write(std::string_view bytes);
  // Gives output up unless the terminal takes some within the time.
  void giveUpUnlessWritableWithin(std::chrono::milliseconds patience);
  bool outputGivenUp() const { return broken_; }
  RawMode& modes() { return modes_; }

 private:
  int descriptor_;
  bool owned_;
  bool broken_ = false;
  RawMode modes_;
};

}  // namespace korveld::platform

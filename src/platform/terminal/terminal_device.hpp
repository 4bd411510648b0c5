// The terminal the display draws on: standard output when that is a terminal,
// otherwise the process's controlling terminal. It sends the display's output
// and, at a stop or the end, the give-back, which has a deadline of its own.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/terminal/raw_mode.hpp"
#include "platform/terminal/sequence_boundary.hpp"

namespace korveld::platform {

struct TerminalSize {
  int rows;
  int columns;
};

class TerminalDevice {
 public:
  using Clock = std::chrono::steady_clock;

  // Null when there is no terminal. Nothing on the terminal changes.
  static std::unique_ptr<TerminalDevice> open();

  TerminalDevice(int descriptor, bool owned) : descriptor_(descriptor), owned_(owned), modes_(descriptor) {}
  ~TerminalDevice();
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  int descriptor() const { return descriptor_; }
  bool isStandardOutput() const;
  // Whether the descriptor reads from this same terminal.
  bool isSameTerminal(int descriptor) const;
  // 0 by 0 when the terminal does not tell.
  TerminalSize size() const;

  // The display's output, however slowly the terminal takes it. Once a
  // signal that ends the run has arrived the give-back has begun: what a
  // write cut short by it had begun (an escape sequence, a character) is
  // finished, and the rest, like all drawing after it, is dropped.
  void write(std::string_view bytes);
  bool drawingDropped() const { return dropped_; }
  // The give-back's own output. The terminal has until one deadline to take
  // it, fixed when the give-back begins, however many signals come
  // meanwhile; a terminal that stays unwritable until then gets no more.
  void writeGiveBack(std::string_view bytes);
  // Until when the give-back may wait for the terminal; empty before the
  // give-back and once the terminal got no more.
  std::optional<Clock::time_point> giveBackDeadline() const;
  // After a stop: drawing goes out again.
  void resume();
  // The first write the terminal refused, as errno says it (0 for no reason
  // given), empty when it refused none; a terminal that only took too long
  // refused nothing.
  std::optional<int> writeError() const { return writeError_; }
  RawMode& modes() { return modes_; }

 private:
  void beginGiveBack();
  void dropDrawing();
  void writeInTime(std::string_view bytes);
  bool writableInTime();
  void refused(int error);

  int descriptor_;
  bool owned_;
  RawMode modes_;
  SequenceBoundary boundary_;
  std::optional<Clock::time_point> deadline_;
  bool dropped_ = false;
  bool givenUp_ = false;
  std::optional<int> writeError_;
};

}  // namespace korveld::platform

#include "platform/terminal/fault_give_back.hpp"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <string_view>

#include "platform/terminal/give_back_patience.hpp"

namespace korveld::platform::fault_give_back {

namespace {

// Resetting the scrolling region moves the cursor home, so the cursor is
// saved and restored around it: the line break then follows wherever the
// drawing left the terminal's cursor, for the program's own idea of the
// cursor is not to be trusted after a fault.
constexpr std::string_view beforeCursor = "\x1b" "7" "\x1b[r" "\x1b" "8" "\x1b[0m\x1b[?7h";
constexpr std::string_view afterCursor = "\x1b[?25h\r\n";
// Room for the cursor's shape and colour given back.
constexpr std::size_t sentCapacity = 64;

// Plain data: the handler reads it with no library call of C++.
struct Prepared {
  int display = -1;
  char sent[sentCapacity]{};
  std::size_t sentLength = 0;
  bool hasDisplayModes = false;
  termios displayModes{};
  bool hasInput = false;
  TerminalModes input{};
};

Prepared prepared;
// Off while `prepared` changes, so that a fault meanwhile finds nothing.
std::atomic<bool> armed{false};

// clock_gettime is async-signal-safe; std::chrono's clocks are not promised
// to be, so the handler keeps its own count.
long millisecondsNow() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// A byte at a time, each once the terminal polls writable, so that a frozen
// terminal cannot keep the faulting process from its end. A loop of its own:
// the device's write loops keep state that a fault may have left halfway.
void send(int descriptor, const char* sent, std::size_t sentLength) {
  const long deadline = millisecondsNow() + static_cast<long>(giveBackPatience.count());
  for (std::size_t at = 0; at < sentLength;) {
    pollfd ready{descriptor, POLLOUT, 0};
    const long left = deadline - millisecondsNow();
    const int count = ::poll(&ready, 1, left < 0 ? 0 : static_cast<int>(left));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0 || (ready.revents & POLLOUT) == 0) return;
    const ssize_t written = ::write(descriptor, sent + at, 1);
    if (written == 1) {
      ++at;
    } else if (written == 0 || (errno != EINTR && errno != EAGAIN)) {
      return;
    }
  }
}

void setModes(int descriptor, const termios& modes) {
  while (::tcsetattr(descriptor, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
}

void append(std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), sentCapacity - prepared.sentLength);
  std::copy_n(bytes.begin(), length, prepared.sent + prepared.sentLength);
  prepared.sentLength += length;
}

}  // namespace

void prepare(int display, const std::optional<termios>& displayModes, std::optional<TerminalModes> input,
             std::string_view cursorGiveBack) {
  armed = false;
  prepared.display = display;
  prepared.sentLength = 0;
  append(beforeCursor);
  append(cursorGiveBack);
  append(afterCursor);
  prepared.hasDisplayModes = displayModes.has_value();
  if (displayModes) prepared.displayModes = *displayModes;
  prepared.hasInput = input.has_value();
  if (input) prepared.input = *input;
  armed = true;
}

void withdraw() { armed = false; }

void giveBack() {
  if (!armed.exchange(false)) return;
  send(prepared.display, prepared.sent, prepared.sentLength);
  if (prepared.hasDisplayModes) setModes(prepared.display, prepared.displayModes);
  if (prepared.hasInput) setModes(prepared.input.descriptor, prepared.input.modes);
}

}  // namespace korveld::platform::fault_give_back

#include "platform/terminal_session.hpp"

#include <unistd.h>

#include <chrono>
#include <new>

#include "platform/signals.hpp"
#include "platform/write_all.hpp"

namespace korveld::platform {

namespace {

// How long the end waits for a terminal that takes no output (a frozen
// connection) before it gives the output up.
constexpr std::chrono::milliseconds giveBackPatience{1000};

}  // namespace

TerminalSession::TerminalSession(std::unique_ptr<TerminalDevice> device, ColourDepth depth)
    : device_(std::move(device)),
      display_(*device_, depth, [this] { take(); }),
      keyboard_(STDIN_FILENO, *this) {
  if (device_->isSameTerminal(STDIN_FILENO)) return;
  // Keys come from elsewhere, so the control keys typed on the display's
  // terminal are the only way to interrupt, stop or break the program there.
  displayKeys_ = ControlKeys::asSignals;
  if (::isatty(STDIN_FILENO) == 1) inputModes_.emplace(STDIN_FILENO);
}

TerminalSession::~TerminalSession() { restore(); }

void TerminalSession::take() {
  if (state_ != State::untouched) return;
  state_ = State::running;
  // The handlers come first, so that no signal finds the terminal taken and
  // nobody to give it back.
  signals::install();
  resume();
}

void TerminalSession::resume() {
  device_->modes().enter(displayKeys_);
  if (inputModes_) inputModes_->enter(ControlKeys::asCodes);
  display_.begin();
}

void TerminalSession::suspend() {
  display_.giveBack();
  device_->modes().leave(device_->outputGivenUp());
  if (inputModes_) inputModes_->leave(false);
}

void TerminalSession::restore() {
  if (state_ == State::running) {
    device_->giveUpUnlessWritableWithin(giveBackPatience);
    suspend();
    endingSignal_ = signals::uninstall();
  }
  state_ = State::givenBack;
}

void TerminalSession::attendSignals() {
  if (state_ != State::running) return;
  const signals::Arrivals arrivals = signals::take();
  if (arrivals.ending != 0) throw TerminationSignal{arrivals.ending};
  if (arrivals.stop) {
    suspend();
    signals::stopProcess();
    const int endingWhileStopped = signals::take().ending;
    if (endingWhileStopped != 0) throw TerminationSignal{endingWhileStopped};
    // Whoever had the terminal meanwhile may have changed anything on it.
    resume();
  } else if (arrivals.continued) {
    resume();
  } else if (arrivals.resized) {
    display_.redraw();
  }
}

void TerminalSession::beforeReading() { take(); }

void TerminalSession::beforeBlocking() {
  take();
  display_.showCursor();
}

int TerminalSession::wakeDescriptor() const { return signals::wakeDescriptor(); }

void TerminalSession::writeStandardOutput(std::string_view text) {
  if (state_ == State::running && device_->isStandardOutput()) {
    display_.writeText(text);
  } else {
    display_.flush();
    writeAll(STDOUT_FILENO, text);
  }
}

bool TerminalSession::reserveMemory(std::size_t bytes) {
  // Zeroed, so that the memory is really there and not only promised.
  std::unique_ptr<std::byte[]> block(new (std::nothrow) std::byte[bytes]());
  if (!block) return false;
  reserved_.push_back(std::move(block));
  return true;
}

void TerminalSession::takeOverNotifications() {
  take();
  signals::takeOverNotifications();
}

void TerminalSession::giveBackBreak() { signals::giveBackBreak(); }

bool TerminalSession::interruptRequested() const { return signals::interruptRequested(); }

void TerminalSession::clearInterruptRequested() { signals::clearInterruptRequested(); }

}  // namespace korveld::platform

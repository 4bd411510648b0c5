#include "platform/terminal/terminal_session.hpp"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/size_notice.hpp"
#include "platform/terminal/terminal_display.hpp"
#include "platform/terminal/fault_give_back.hpp"
#include "platform/terminal/signals.hpp"
#include "platform/terminal/write_all.hpp"

namespace korveld::platform {

namespace {

bool dumb() {
  const char* name = std::getenv("TERM");
  return name != nullptr && std::string_view(name) == "dumb";
}

// The system's words for an error; none for the 0 of an error it never named.
std::string wordsFor(int error) { return error == 0 ? std::string() : std::strerror(error); }

}  // namespace

std::variant<std::unique_ptr<TerminalSession>, std::string> TerminalSession::open(std::string_view program,
                                                                                   WorkingMemory memory) {
  std::unique_ptr<TerminalDevice> device = TerminalDevice::open();
  if (!device) {
    return std::string("needs a terminal to draw on; standard output is not a terminal and there is no controlling "
                       "terminal");
  }
  if (dumb()) return std::string("needs a terminal that can place the cursor; TERM is dumb");
  const TerminalSize size = device->size();
  if (size.rows == 0 && size.columns == 0) return displayNeed() + "; this one does not report its size";
  const TerminalTraits traits = traitsFromEnvironment();
  if (size.rows < displayRows || size.columns < displayColumns) {
    return tooSmall(size.columns, size.rows, traits.multiplexer);
  }
  auto screen = std::make_unique<TerminalDisplay>(program, *device, traits);
  return std::make_unique<TerminalSession>(std::move(device), std::move(screen), traits.cursor, std::move(memory));
}

TerminalSession::TerminalSession(std::unique_ptr<TerminalDevice> device, std::unique_ptr<TerminalScreen> screen,
                                 CursorStyle cursor, WorkingMemory memory)
    : NativeSession(*screen, input_, std::move(memory)),
      device_(std::move(device)),
      cursorStyle_(cursor),
      screen_(std::move(screen)),
      input_(STDIN_FILENO, [this] { return stopForReadInTheBackground(); }) {
  screen_->takenBy([this] { take(); });
  if (device_->isSameTerminal(STDIN_FILENO)) return;
  // Keys come from elsewhere, so the control keys typed on the display's
  // terminal are the only way to interrupt, stop or break the program there.
  displayKeys_ = ControlKeys::asSignals;
  if (::isatty(STDIN_FILENO) == 1) inputModes_.emplace(STDIN_FILENO);
  inputControls_ = ::tcgetsid(STDIN_FILENO) == ::getsid(0);
}

TerminalSession::~TerminalSession() { restore(); }

void TerminalSession::takeScreen() {
  // The handlers come first, so that no signal finds the terminal taken and
  // nobody to give it back.
  signals::install();
  resume();
}

// A signal that ends the run while the program waits for the terminal leaves
// it untaken; the next look at the signals ends the run.
void TerminalSession::resume() {
  device_->resume();
  if (!enterModes()) return;
  prepareFaultGiveBack();
  screen_->begin();
}

// The kernel stops a job in the background that sets the modes of its
// controlling terminal, and only then: that terminal's modes go first, so
// that no stop finds the other terminal raw.
bool TerminalSession::enterModes() {
  const auto display = [this] { return device_->modes().enter(displayKeys_); };
  const auto input = [this] { return !inputModes_ || inputModes_->enter(ControlKeys::asCodes); };
  return inputControls_ ? input() && display() : display() && input();
}

void TerminalSession::prepareFaultGiveBack() {
  std::optional<fault_give_back::TerminalModes> input;
  if (inputModes_ && inputModes_->found()) input = fault_give_back::TerminalModes{STDIN_FILENO, *inputModes_->found()};
  fault_give_back::prepare(device_->descriptor(), device_->modes().found(), input, cursorGiveBack(cursorStyle_));
}

void TerminalSession::giveBack(bool atEnd) {
  const signals::TerminalStopsHeld fromTheBackgroundToo;
  screen_->giveBack(atEnd);
  device_->modes().leave(device_->giveBackDeadline());
  if (inputModes_) inputModes_->leave(std::nullopt);
  // Until here a fault gives the terminal back itself, once more.
  fault_give_back::withdraw();
}

void TerminalSession::giveBackScreen() {
  giveBack(true);
  endingSignal_ = signals::uninstall();
}

void TerminalSession::attend() {
  if (!running()) return;
  const signals::Arrivals arrivals = signals::take();
  if (arrivals.ending != 0) throw TerminationSignal{arrivals.ending};
  if (arrivals.stop) {
    stop();
  } else if (arrivals.continued) {
    resume();
  } else if (arrivals.resized) {
    screen_->redraw();
  }
}

// The waiting stop, with the terminal given back meanwhile. Whether the
// process stopped: the kernel discards a stop of a process group that no
// shell oversees any more, and then no SIGCONT follows.
bool TerminalSession::stop() {
  giveBack(false);
  signals::allowStop();
  const signals::Arrivals meanwhile = signals::take();
  if (meanwhile.ending != 0) throw TerminationSignal{meanwhile.ending};
  // Whoever had the terminal meanwhile may have changed anything on it.
  resume();
  return meanwhile.continued;
}

// SIGTTIN is blocked, so the read failed instead of stopping the process
// group, as it would have, terminal raw and all.
bool TerminalSession::stopForReadInTheBackground() {
  if (!running() || !signals::sendBackgroundReadStop()) return false;
  return stop();
}

void TerminalSession::block(PendingKeys& pending) {
  take();
  screen_->showCursor();
  input_.wait(pending, signals::wakeDescriptors());
}

void TerminalSession::writeStandardOutput(std::string_view text) {
  if (running() && device_->isStandardOutput()) {
    screen_->writeText(text);
  } else {
    screen_->flush();
    const Written written = writeWhile(STDOUT_FILENO, text, [](std::string_view) { return true; });
    if (written.refused && !outputError_) outputError_ = written.error;
  }
}

std::optional<std::string> TerminalSession::writeFailure() const {
  if (const auto error = outputError_ ? outputError_ : device_->writeError()) return wordsFor(*error);
  return std::nullopt;
}

std::optional<std::string> TerminalSession::readFailure() const {
  if (const auto error = input_.readError()) return wordsFor(*error);
  return std::nullopt;
}

std::optional<int> TerminalSession::lateEnding() {
  if (endingSignal_ == 0) return std::nullopt;
  return endWithSignal(endingSignal_);
}

}  // namespace korveld::platform

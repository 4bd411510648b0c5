// What every native wing's session is beside its screen: the host that
// answers from the working memory obtained first and keeps the notifications
// where the wing's handler consults them, the keyboard that waits on the
// wing's reads, and how a run ends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/host.hpp"
#include "platform/native_display.hpp"
#include "platform/waiting_keyboard.hpp"
#include "platform/working_memory.hpp"

namespace korveld::platform {

class NativeSession : public Host, protected KeySource {
 public:
  // Draws with `display` and reads keys with `keys`, which must outlive the
  // session; the wing has the display taken by the session. reserveMemory
  // answers from `memory`.
  NativeSession(NativeDisplay& display, KeyReader& keys, WorkingMemory memory);
  NativeSession(const NativeSession&) = delete;
  NativeSession& operator=(const NativeSession&) = delete;

  Display& display() { return display_; }
  Keyboard& keyboard() { return keyboard_; }
  // After the program's run, while the screen is still the program's; may
  // throw the wing's ending exception.
  virtual void finish() {}
  // The screen as found, if the session took it; the session never takes it
  // again. Idempotent; also the wing's destructor's.
  void restore();
  // After restore: the status of a run that an end arriving too late to be
  // acted on still ends, none when nothing did.
  virtual std::optional<int> lateEnding() { return std::nullopt; }
  // After restore: what kept the run from its user, for the one line on
  // standard error after the program's name; empty when nothing did. The
  // process should then end with status 1.
  std::optional<std::string> failure() const;

  bool reserveMemory(std::size_t bytes) final;
  void takeOverNotifications() final;
  void giveBackBreak() final;
  bool interruptRequested() const final;
  void clearInterruptRequested() final;

 protected:
  // Whether the screen is the program's: taken and not yet given back.
  bool running() const { return state_ == State::running; }
  // The screen becomes the program's at the first call.
  void take();

 private:
  enum class State { untouched, running, givenBack };

  // Once each, the second only after the first.
  virtual void takeScreen() = 0;
  virtual void giveBackScreen() = 0;
  // The system's words for what kept the output from the screen or standard
  // output, or the keys from the program: empty when it has none; nothing
  // when nothing did.
  virtual std::optional<std::string> writeFailure() const = 0;
  virtual std::optional<std::string> readFailure() const = 0;
  void beforeReading() final;
  void beforeReadingForAKey() final;
  void readPending(PendingKeys& pending) final;

  State state_ = State::untouched;
  NativeDisplay& display_;
  KeyReader& keys_;
  WaitingKeyboard keyboard_{*this};
  WorkingMemory memory_;
};

}  // namespace korveld::platform

// What every native wing's session is beside its screen: the host that
// answers from the working memory obtained first and forwards the
// notifications to the wing's own, the keyboard that waits on the wing's
// reads, and how a run ends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/host.hpp"
#include "platform/native_display.hpp"
#include "platform/waiting_keyboard.hpp"
#include "platform/working_memory.hpp"

namespace korveld::platform {

// How a wing answers the interrupt and break notifications (Host's).
struct Notifications {
  void (*takeOver)();
  void (*giveBackBreak)();
  bool (*interruptRequested)();
  void (*clearInterruptRequested)();
};

class NativeSession : public Host, protected KeySource {
 public:
  // Draws with `display`, which must outlive the session; the wing has it
  // taken by the session. reserveMemory answers from `memory`.
  NativeSession(NativeDisplay& display, WorkingMemory memory, const Notifications& notifications);
  NativeSession(const NativeSession&) = delete;
  NativeSession& operator=(const NativeSession&) = delete;

  Display& display() { return display_; }
  Keyboard& keyboard() { return keyboard_; }
  // After the program's run, while the screen is still the program's; may
  // throw the wing's ending exception.
  virtual void finish() {}
  // The screen as found. Idempotent.
  virtual void restore() = 0;
  // After restore: the status of a run that an end arriving too late to be
  // acted on still ends, none when nothing did.
  virtual std::optional<int> lateEnding() { return std::nullopt; }
  // After restore: what kept the run from its user, for the one line on
  // standard error after the program's name; empty when nothing did. The
  // process should then end with status 1.
  virtual std::optional<std::string> failure() const = 0;

  bool reserveMemory(std::size_t bytes) final;
  void takeOverNotifications() final;
  void giveBackBreak() final;
  bool interruptRequested() const final;
  void clearInterruptRequested() final;

 protected:
  // The screen becomes the program's; nothing once it is.
  virtual void take() = 0;

 private:
  void beforeReading() final;
  void beforeReadingForAKey() final;

  NativeDisplay& display_;
  WaitingKeyboard keyboard_{*this};
  WorkingMemory memory_;
  const Notifications& notifications_;
};

}  // namespace korveld::platform

// The program's display, keyboard and host on a text terminal. Nothing on the
// terminal changes until the display or keyboard is first used, and every end
// gives the terminal back as it was found.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/display.hpp"
#include "platform/host.hpp"
#include "platform/keyboard.hpp"
#include "platform/signals.hpp"

namespace korveld::platform {

class TerminalSession;

class Terminal {
 public:
  // Needs a controlling terminal of at least 80x25 and touches nothing on it;
  // otherwise the one line for standard error: what is needed, what was found.
  static std::variant<std::unique_ptr<Terminal>, std::string> open();

  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  Display& display();
  Keyboard& keyboard();
  Host& host();

  // The terminal as found (its modes, cursor shown, renditions and scrolling
  // region reset), the cursor at the logical cursor or after text written to
  // standard output last, the screen as it is. Idempotent; also the
  // destructor's.
  void restore();
  // After restore: a signal that ends the run (SIGTERM, say) and arrived too
  // late to be acted on, 0 for none. The process should still end with it.
  int endingSignal() const;

 private:
  explicit Terminal(std::unique_ptr<TerminalSession> session);
  std::unique_ptr<TerminalSession> session_;
};

}  // namespace korveld::platform

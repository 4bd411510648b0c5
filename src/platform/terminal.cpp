/*
 * Opens a terminal for the display or returns a text that says why it cannot: open gets the
 * device, checks its size and hands it to a session that the Terminal owns. After that the methods
 * pass their calls on to the session.
 */
#include "platform/terminal.hpp"

#include <cstdlib>

#include "platform/terminal_session.hpp"

namespace korveld::platform {

namespace {

constexpr std::string_view needed = "needs a terminal of at least 80 columns by 25 rows";

std::string tooSmall(TerminalSize size) {
  return std::string(needed) + "; this one has " + std::to_string(size.columns) + " columns by " +
         std::to_string(size.rows) + " rows";
}

}  // namespace

std::variant<std::unique_ptr<Terminal>, std::string> Terminal::open() {
  std::unique_ptr<TerminalDevice> device = TerminalDevice::open();
  if (!device) {
    return std::string(needed) + "; standard output is not a terminal and there is no controlling terminal";
  }
  const TerminalSize size = device->size();
  // Checked before the minimum, which 0 by 0 would also fail, so that the message does not give 0
  // as a real size.
  if (size.rows == 0 && size.columns == 0) return std::string(needed) + "; this one does not report its size";
  // Either dimension alone can refuse: 80 by 25 is enough, 200 by 24 is not.
  if (size.rows < displayRows || size.columns < displayColumns) return tooSmall(size);
  const ColourDepth depth = colourDepthFor(std::getenv("COLORTERM"), std::getenv("NO_COLOR"));
  return std::unique_ptr<Terminal>(new Terminal(std::make_unique<TerminalSession>(std::move(device), depth)));
}

Terminal::Terminal(std::unique_ptr<TerminalSession> session) : session_(std::move(session)) {}

Terminal::~Terminal() = default;

Display& Terminal::display() { return session_->display(); }

Keyboard& Terminal::keyboard() { return session_->keyboard(); }

Host& Terminal::host() { return *session_; }

void Terminal::restore() { session_->restore(); }

int Terminal::endingSignal() const { return session_->endingSignal(); }

}  // namespace korveld::platform

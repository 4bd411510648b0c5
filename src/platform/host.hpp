// What the program needs of the operating system beside the display and the
// keyboard: its standard output, working memory, and the interrupt (Ctrl-C)
// and break notifications.
#pragma once

#include <cstddef>
#include <string_view>

namespace korveld::platform {

class Host {
 public:
  virtual ~Host() = default;

  // Bypasses the display.
  virtual void writeStandardOutput(std::string_view text) = 0;
  // Reserves working memory for the whole run; false when it is not there.
  virtual bool reserveMemory(std::size_t bytes) = 0;

  // From now on the interrupt notification only sets the interrupt flag, and
  // the break notification does nothing.
  virtual void takeOverNotifications() = 0;
  virtual void giveBackBreak() = 0;
  virtual bool interruptRequested() const = 0;
  virtual void clearInterruptRequested() = 0;
};

}  // namespace korveld::platform
